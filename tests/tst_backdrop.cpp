#include "vemraoskeltiralomotion.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

constexpr QSize pictureSize(96, 64);
constexpr int pictureCell = 8;
constexpr QSize frameSize(192, 128);
const QColor accent(125, 249, 210);

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Counts the warnings Qt reports while it lives.
class WarningCounter
{
public:
    WarningCounter()
        : previous(qInstallMessageHandler(count))
    {
        warnings = 0;
    }
    ~WarningCounter() { qInstallMessageHandler(previous); }
    static int warnings;

private:
    static void count(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++warnings;
    }
    QtMessageHandler previous;
};

int WarningCounter::warnings = 0;

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

QImage renderAt(VemraOskelTiraloMotion &backdrop, int timeMs)
{
    backdrop.fixedTimeMs = timeMs;
    return render(backdrop);
}

bool isTransparent(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

class TestBackdrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void moment_data();
    void moment();
    void particle_data();
    void particle();
    void framesDependOnlyOnFrozenTime_data();
    void framesDependOnlyOnFrozenTime();
    void borderStaysTransparent_data();
    void borderStaysTransparent();
    void effectsStayOnThePicture();
    void cacheRebuiltOncePerSize();
    void drawsNothingWithoutPictureOrArea_data();
    void drawsNothingWithoutPictureOrArea();
    void tickRepaintsOnlyLiveVisibleWindows_data();
    void tickRepaintsOnlyLiveVisibleWindows();
    void createMotionWidgetPutsBackdropUnderHost();
    void installBackdropUsesLauncherPicture();

private:
    QTemporaryDir pictureDir;
    QString checkeredPicture;
    QString opaquePicture;
};

// A checkerboard with transparent cells under every effect, and a picture without alpha.
void TestBackdrop::initTestCase()
{
    QVERIFY(pictureDir.isValid());
    QImage checkered(pictureSize, QImage::Format_ARGB32);
    for (int y = 0; y < checkered.height(); ++y) {
        for (int x = 0; x < checkered.width(); ++x) {
            const bool opaque = (x / pictureCell + y / pictureCell) % 2 == 0;
            checkered.setPixel(x, y, opaque ? qRgb(40, 70, 110) : qRgba(0, 0, 0, 0));
        }
    }
    checkeredPicture = QDir(pictureDir.path()).filePath(QStringLiteral("checkered.png"));
    QVERIFY(checkered.save(checkeredPicture));

    QImage opaque(pictureSize, QImage::Format_RGB32);
    opaque.fill(qRgb(90, 60, 30));
    opaquePicture = QDir(pictureDir.path()).filePath(QStringLiteral("opaque.png"));
    QVERIFY(opaque.save(opaquePicture));
    QVERIFY(!QImage(opaquePicture).hasAlphaChannel());
}

void TestBackdrop::moment_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<double>("pulse");
    QTest::addColumn<int>("glowAlpha");
    QTest::addColumn<int>("coreAlpha");
    QTest::addColumn<double>("sweepCentre");

    QTest::newRow("start") << 0 << 0.5 << 27 << 42 << 560.0;
    QTest::newRow("1200 ms") << 1200 << 0.9156917 << 37 << 57 << 680.0;
    QTest::newRow("1400 ms") << 1400 << 0.7911653 << 34 << 52 << 700.0;
    QTest::newRow("sweep wraps at 6 s") << 6000 << 0.0095319 << 15 << 25 << 560.0;
}

void TestBackdrop::moment()
{
    QFETCH(int, ms);
    QFETCH(double, pulse);
    QFETCH(int, glowAlpha);
    QFETCH(int, coreAlpha);
    QFETCH(double, sweepCentre);

    const BackdropMoment moment = backdropMomentAt(ms);
    QVERIFY2(qAbs(moment.pulse - pulse) < 1e-6, QByteArray::number(moment.pulse));
    QCOMPARE(moment.glowAlpha, glowAlpha);
    QCOMPARE(moment.coreAlpha, coreAlpha);
    QCOMPARE(moment.sweepCentre, sweepCentre);
}

void TestBackdrop::particle_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("seed");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("alpha");

    QTest::newRow("first, invisible on the start line")
        << 0 << 0 << 0 << QPointF(65, 910) << 3 << 0;
    QTest::newRow("second") << 1 << 37 << 79 << QPointF(154.0976518, 873) << 4 << 19;
}

void TestBackdrop::particle()
{
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, seed);
    QFETCH(QPointF, centre);
    QFETCH(int, radius);
    QFETCH(int, alpha);

    const BackdropParticle particle = backdropParticle(index, offset, seed, backdropMomentAt(0));
    QVERIFY2(qAbs(particle.centre.x() - centre.x()) < 1e-6,
             QByteArray::number(particle.centre.x()));
    QCOMPARE(particle.centre.y(), centre.y());
    QCOMPARE(particle.radius, radius);
    QCOMPARE(particle.alpha, alpha);
}

void TestBackdrop::framesDependOnlyOnFrozenTime_data()
{
    QTest::addColumn<int>("firstMs");
    QTest::addColumn<int>("secondMs");
    QTest::addColumn<bool>("identical");

    QTest::newRow("same frozen moment") << 1400 << 1400 << true;
    QTest::newRow("different moments") << 0 << 1400 << false;
    QTest::newRow("live clock") << -1 << -1 << false;
}

void TestBackdrop::framesDependOnlyOnFrozenTime()
{
    QFETCH(int, firstMs);
    QFETCH(int, secondMs);
    QFETCH(bool, identical);

    VemraOskelTiraloMotion backdrop(nullptr, checkeredPicture, accent);
    backdrop.resize(frameSize);
    const QImage first = renderAt(backdrop, firstMs);
    // The clock keeps running in between; the live frames must show it.
    QTest::qWait(200);
    const QImage second = renderAt(backdrop, secondMs);

    QVERIFY(!isTransparent(first, first.rect()));
    QCOMPARE(first == second, identical);
}

void TestBackdrop::borderStaysTransparent_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");

    QTest::newRow("picture with alpha") << checkeredPicture << frameSize;
    QTest::newRow("picture without alpha, odd size") << opaquePicture << QSize(101, 67);
}

void TestBackdrop::borderStaysTransparent()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);

    VemraOskelTiraloMotion backdrop(nullptr, picture, accent);
    backdrop.resize(size);
    for (int ms : {0, 1400}) {
        const QImage frame = renderAt(backdrop, ms);
        const QRect inner = frame.rect().adjusted(1, 1, -1, -1);
        QVERIFY(isTransparent(frame, QRect(0, 0, size.width(), 1)));
        QVERIFY(isTransparent(frame, QRect(0, size.height() - 1, size.width(), 1)));
        QVERIFY(isTransparent(frame, QRect(0, 0, 1, size.height())));
        QVERIFY(isTransparent(frame, QRect(size.width() - 1, 0, 1, size.height())));
        QVERIFY(!isTransparent(frame, QRect(inner.topLeft(), QSize(1, 1))));
    }
}

// The effects cover transparent cells of the picture; they may tint it but never reshape it.
void TestBackdrop::effectsStayOnThePicture()
{
    VemraOskelTiraloMotion backdrop(nullptr, checkeredPicture, accent);
    backdrop.resize(frameSize);
    for (int ms : {0, 1200, 1400}) {
        const QImage frame = renderAt(backdrop, ms);
        const QImage &picture = backdrop.scaledImage;
        QVERIFY(frame != picture.convertToFormat(frame.format()));
        int transparentPixels = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const int pictureAlpha = qAlpha(picture.pixel(x, y));
                QCOMPARE(qAlpha(frame.pixel(x, y)), pictureAlpha);
                transparentPixels += pictureAlpha == 0;
            }
        }
        QVERIFY(transparentPixels > frame.width() * frame.height() / 3);
    }
}

void TestBackdrop::cacheRebuiltOncePerSize()
{
    VemraOskelTiraloMotion backdrop(nullptr, checkeredPicture, accent);
    for (const QSize &size : {frameSize, QSize(101, 67)}) {
        backdrop.resize(size);
        renderAt(backdrop, 0);
        const qint64 cacheKey = backdrop.scaledImage.cacheKey();
        QCOMPARE(backdrop.scaledImage.size(), size);
        renderAt(backdrop, 1400);
        renderAt(backdrop, -1);
        QCOMPARE(backdrop.scaledImage.cacheKey(), cacheKey);
    }
}

void TestBackdrop::drawsNothingWithoutPictureOrArea_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");

    QTest::newRow("missing picture")
        << QDir(pictureDir.path()).filePath(QStringLiteral("missing.png")) << frameSize;
    QTest::newRow("zero width") << checkeredPicture << QSize(0, 64);
    QTest::newRow("zero height") << checkeredPicture << QSize(96, 0);
}

void TestBackdrop::drawsNothingWithoutPictureOrArea()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);

    WarningCounter warnings;
    VemraOskelTiraloMotion backdrop(nullptr, picture, accent);
    backdrop.resize(size);
    // Qt never paints an empty widget; a direct paint event still reaches it.
    QPaintEvent paint(backdrop.rect());
    QCoreApplication::sendEvent(&backdrop, &paint);
    QImage frame(frameSize, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    backdrop.render(&frame);

    QVERIFY(isTransparent(frame, frame.rect()));
    QCOMPARE(WarningCounter::warnings, 0);
}

void TestBackdrop::tickRepaintsOnlyLiveVisibleWindows_data()
{
    QTest::addColumn<int>("fixedTimeMs");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("repaints");

    QTest::newRow("live") << -1 << false << false << true;
    QTest::newRow("any negative time is live") << -5 << false << false << true;
    QTest::newRow("frozen") << 0 << false << false << false;
    QTest::newRow("hidden") << -1 << true << false << false;
    QTest::newRow("window minimised") << -1 << false << true << false;
}

void TestBackdrop::tickRepaintsOnlyLiveVisibleWindows()
{
    QFETCH(int, fixedTimeMs);
    QFETCH(bool, hidden);
    QFETCH(bool, minimised);
    QFETCH(bool, repaints);

    QWidget window;
    window.resize(frameSize);
    auto *host = new QWidget(&window);
    createMotionWidget(host, checkeredPicture, accent);
    auto *backdrop = static_cast<VemraOskelTiraloMotion *>(
        host->findChild<QWidget *>(QStringLiteral("vemraOskelTiraloMotion")));
    QVERIFY(backdrop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    backdrop->fixedTimeMs = fixedTimeMs;
    backdrop->setHidden(hidden);
    if (minimised) {
        window.showMinimized();
        QVERIFY(window.isMinimized());
    }
    QTest::qWait(100);

    PaintCounter counter;
    backdrop->installEventFilter(&counter);
    if (repaints) {
        QTRY_VERIFY(counter.paints > 0);
    } else {
        QTest::qWait(300);
        QCOMPARE(counter.paints, 0);
    }
}

void TestBackdrop::createMotionWidgetPutsBackdropUnderHost()
{
    QWidget window;
    window.resize(300, 200);
    auto *host = new QWidget(&window);
    host->resize(10, 10);
    auto *label = new QLabel(QStringLiteral("above"), host);

    createMotionWidget(host, checkeredPicture, accent);

    QCOMPARE(host->size(), window.size());
    QCOMPARE(host->children().size(), 2);
    QCOMPARE(host->children().last(), label);
    auto *backdrop = qobject_cast<QWidget *>(host->children().first());
    QVERIFY(backdrop);
    QCOMPARE(backdrop->objectName(), QStringLiteral("vemraOskelTiraloMotion"));
    QCOMPARE(backdrop->metaObject(), &QWidget::staticMetaObject);
    QCOMPARE(backdrop->geometry(), QRect(QPoint(0, 0), window.size()));
    QVERIFY(backdrop->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(backdrop->testAttribute(Qt::WA_NoSystemBackground));
    QCOMPARE(static_cast<VemraOskelTiraloMotion *>(backdrop)->fixedTimeMs, -1);

    const auto timers = backdrop->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->objectName(), QStringLiteral("vemraOskelTiraloTimer"));
    QCOMPARE(timers.first()->interval(), 40);
    QVERIFY(timers.first()->isActive());
    QVERIFY(!timers.first()->isSingleShot());
}

void TestBackdrop::installBackdropUsesLauncherPicture()
{
    QWidget window;
    window.resize(960, 640);
    auto *host = new QWidget(&window);
    installBackdrop(host);

    auto *backdrop = static_cast<VemraOskelTiraloMotion *>(
        host->findChild<QWidget *>(QStringLiteral("vemraOskelTiraloMotion")));
    QVERIFY(backdrop);
    QCOMPARE(backdrop->sourceImage.size(), QSize(1536, 1024));
    QCOMPARE(backdrop->accentColor, QColor(125, 249, 210));
    QCOMPARE(backdrop->size(), QSize(960, 640));
}

QTEST_MAIN(TestBackdrop)
#include "tst_backdrop.moc"
