#include "conditiontimeout.h"
#include "vemraoskeltiralomotion.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>
#include <QtTest>

#include <cmath>

namespace {

constexpr QSize pictureSize(96, 64);
constexpr int pictureCell = 8;
constexpr QSize frameSize(192, 128);
// How many of the backdrop's repaint ticks a check watches for paints.
constexpr int ticksWatched = 3;
const QColor accent(125, 249, 210);

// At the design size one unit of the effects is one pixel.
constexpr QSize designSize(1536, 1024);
constexpr QSize flatPictureSize(48, 32);
// Dark enough that every light shows in every channel without saturating.
constexpr QRgb flatColour = qRgb(40, 40, 40);
// Rounding of premultiplied blending and of the gradients' colour tables.
constexpr int blendTolerance = 2;

const QColor glowColour(255, 247, 173);
constexpr QPoint glowCentre(802, 745);
constexpr QRect glowArea(657, 702, 290, 82);
const QColor sweepColour(255, 246, 211);
constexpr int sweepPeakAlpha = 30;
constexpr double sweepHalfWidth = 40;
constexpr QRect sweepBand(570, 123, 560, 72);
const QPointF coreCentre(801, 848);
constexpr double coreRadius = 29;

// A light whose alpha falls linearly from its centre to nothing at its rim.
struct Spot
{
    QPointF centre;
    double radius;
    int alpha;
};

// The 24 particles at a moment t: particle i starts 37 i units up and rises from the line
// y = 910 at 22 to 27 units a second, starting again at the line after 760 units. Its column
// 79 i mod 350 + 65 sways by 12 units at 0.7 radians a second. Its alpha, (60 p + 95) at the
// centre with the pulse p = sin(1.8 t) / 2 + 1/2, fades in and out over the rise on a half
// sine. Its radius is 3, 4 or 5.
QVector<Spot> expectedParticles(int ms)
{
    constexpr int particleCount = 24;
    constexpr double startLine = 910;
    constexpr double riseHeight = 760;
    const double t = ms / 1000.0;
    const double pulse = std::sin(1.8 * t) / 2 + 0.5;
    QVector<Spot> particles;
    for (int i = 0; i < particleCount; ++i) {
        const double risen = std::fmod((i % 6 + 22) * t + 37 * i, riseHeight);
        const double column = 79 * i % 350 + 65;
        const double fade = std::sin(risen / riseHeight * M_PI);
        particles.append({QPointF(column + 12 * std::sin(i + 0.7 * t), startLine - risen),
                          double(i % 3 + 3), int((60 * pulse + 95) * fade)});
    }
    return particles;
}

// The flat picture's colour under a light of the given colour and alpha (0 to 255).
QRgb litColour(const QColor &light, double alpha)
{
    const double a = alpha / 255;
    const auto blend = [a](int base, int top) {
        return qRound(base * (1 - a) + top * a);
    };
    return qRgb(blend(qRed(flatColour), light.red()), blend(qGreen(flatColour), light.green()),
                blend(qBlue(flatColour), light.blue()));
}

bool isNear(QRgb actual, QRgb expected, int tolerance)
{
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance
        && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QByteArray describePixel(const QPoint &at, QRgb actual, QRgb expected)
{
    return QStringLiteral("pixel (%1, %2) is %3, expected %4")
        .arg(at.x())
        .arg(at.y())
        .arg(QColor(actual).name(), QColor(expected).name())
        .toLatin1();
}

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
    void frameShowsEachLight_data();
    void frameShowsEachLight();
    void framesDependOnlyOnFrozenTime_data();
    void framesDependOnlyOnFrozenTime();
    void liveClockRunsInRealTime();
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
    QString flatPicture;
};

// A checkerboard with transparent cells under every effect, a picture without alpha, and a flat
// opaque picture that scales to a flat frame.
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

    QImage flat(flatPictureSize, QImage::Format_ARGB32);
    flat.fill(flatColour);
    flatPicture = QDir(pictureDir.path()).filePath(QStringLiteral("flat.png"));
    QVERIFY(flat.save(flatPicture));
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
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("seed");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("alpha");

    QTest::newRow("first, invisible on the start line")
        << 0 << 0 << 0 << 0 << QPointF(65, 910) << 3 << 0;
    QTest::newRow("second") << 0 << 1 << 37 << 79 << QPointF(154.0976518, 873) << 4 << 19;
    // p = 0.9156917; risen 27 * 1.2 + 185 = 217.4; column 395 % 350 + 65 = 110,
    // sway 12 sin(5.84) = -5.1458305; fade sin(217.4 / 760 pi) = 0.7824938;
    // alpha trunc(149.9415 * 0.7824938) = trunc(117.33).
    QTest::newRow("sixth at 1200 ms")
        << 1200 << 5 << 185 << 395 << QPointF(104.8541695, 692.6) << 5 << 117;
    // p = 0.7060592; 27 * 5 + 851 = 986 wraps once: risen 226; column 1817 % 350 + 65 = 132,
    // sway 12 sin(26.5) = 11.7522917; fade sin(226 / 760 pi) = 0.8041300;
    // alpha trunc(137.36355 * 0.80413) = trunc(110.46).
    QTest::newRow("last, wrapped, at 5000 ms")
        << 5000 << 23 << 851 << 1817 << QPointF(143.7522917, 684) << 5 << 110;
}

void TestBackdrop::particle()
{
    QFETCH(int, ms);
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, seed);
    QFETCH(QPointF, centre);
    QFETCH(int, radius);
    QFETCH(int, alpha);

    const BackdropParticle particle = backdropParticle(index, offset, seed, backdropMomentAt(ms));
    QVERIFY2(qAbs(particle.centre.x() - centre.x()) < 1e-6,
             QByteArray::number(particle.centre.x()));
    QVERIFY2(qAbs(particle.centre.y() - centre.y()) < 1e-6,
             QByteArray::number(particle.centre.y()));
    QCOMPARE(particle.radius, radius);
    QCOMPARE(particle.alpha, alpha);
}

void TestBackdrop::frameShowsEachLight_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("glowAlpha");
    QTest::addColumn<double>("sweepCentre");
    QTest::addColumn<int>("coreAlpha");

    // p = sin(1.8 t) / 2 + 1/2; glow 15 + trunc(25 p); sweep 600 frac(t / 6) + 560;
    // core trunc(35 p + 25).
    // p = 0.9156917: 15 + 22, 600 * 0.2 + 560, trunc(57.05); particles 20 to 23 have wrapped.
    QTest::newRow("1200 ms") << 1200 << 37 << 680.0 << 57;
    // p = 0.7060592: 15 + 17, 600 * 5/6 + 560, trunc(49.71); particles 17 to 23 have wrapped.
    QTest::newRow("5000 ms") << 5000 << 32 << 1060.0 << 49;
    // p = 0.0041106: 15 + 0, 600 * 1/3 + 560, trunc(25.14); particles 8 to 23 have wrapped.
    QTest::newRow("20000 ms") << 20000 << 15 << 760.0 << 25;
}

// On a flat opaque picture every pixel is the flat colour blended with the one light over it,
// and exactly the flat colour where no light falls. The moments keep every particle clear of
// the others.
void TestBackdrop::frameShowsEachLight()
{
    QFETCH(int, ms);
    QFETCH(int, glowAlpha);
    QFETCH(double, sweepCentre);
    QFETCH(int, coreAlpha);

    VemraOskelTiraloMotion backdrop(nullptr, flatPicture, accent);
    backdrop.resize(designSize);
    const QImage frame = renderAt(backdrop, ms);

    // Towards its rim the glow turns to a second colour; its centre shows the first one.
    const QRgb glowExpected = litColour(glowColour, glowAlpha);
    QVERIFY2(isNear(frame.pixel(glowCentre), glowExpected, blendTolerance),
             describePixel(glowCentre, frame.pixel(glowCentre), glowExpected));
    // It is round about its centre: each pixel matches the one mirrored through the centre.
    for (int y = glowArea.top(); y <= glowArea.bottom(); ++y) {
        for (int x = glowArea.left(); x <= glowArea.right(); ++x) {
            const QPoint at(x, y);
            const QPoint mirrored = 2 * glowCentre - at - QPoint(1, 1);
            if (glowArea.contains(mirrored) && !isNear(frame.pixel(at), frame.pixel(mirrored), 1))
                QFAIL(describePixel(at, frame.pixel(at), frame.pixel(mirrored)));
        }
    }

    QVector<Spot> spots = expectedParticles(ms);
    spots.append({coreCentre, coreRadius, coreAlpha});
    const QRect inside = frame.rect().adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QVector<Spot> spotsOnRow;
        for (const Spot &spot : spots) {
            if (qAbs(y + 0.5 - spot.centre.y()) < spot.radius + 1)
                spotsOnRow.append(spot);
        }
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QPoint at(x, y);
            if (glowArea.contains(at))
                continue;
            const QPointF pixelCentre(x + 0.5, y + 0.5);
            QColor light;
            double alpha = 0;
            bool onRim = false;
            if (sweepBand.contains(at)) {
                const double fromPeak = qAbs(pixelCentre.x() - sweepCentre) / sweepHalfWidth;
                light = sweepColour;
                alpha = sweepPeakAlpha * qMax(0.0, 1 - fromPeak);
            }
            for (const Spot &spot : spotsOnRow) {
                const QPointF offset = pixelCentre - spot.centre;
                const double distance = std::hypot(offset.x(), offset.y());
                // Antialiasing covers the pixels along the rim only in part.
                onRim = onRim || qAbs(distance - spot.radius) < 1;
                if (distance < spot.radius) {
                    light = accent;
                    alpha = spot.alpha * (1 - distance / spot.radius);
                }
            }
            if (onRim)
                continue;
            const QRgb expected = alpha > 0 ? litColour(light, alpha) : flatColour;
            const int tolerance = alpha > 0 ? blendTolerance : 0;
            const QRgb actual = frame.pixel(at);
            if (!isNear(actual, expected, tolerance))
                QFAIL(describePixel(at, actual, expected));
        }
    }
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

// The live clock starts with the backdrop and counts real milliseconds: a live frame is the
// frozen frame of a moment between the times measured since just after and since just before
// the backdrop was made.
void TestBackdrop::liveClockRunsInRealTime()
{
    QElapsedTimer sinceBefore;
    sinceBefore.start();
    VemraOskelTiraloMotion backdrop(nullptr, checkeredPicture, accent);
    QElapsedTimer sinceAfter;
    sinceAfter.start();
    backdrop.resize(frameSize);
    // Long enough that a clock running at another speed is past either end; however long the
    // wait really lasts, the range holds the moment.
    QTest::qWait(200);

    const qint64 earliestMs = sinceAfter.elapsed();
    const QImage live = renderAt(backdrop, -1);
    const qint64 latestMs = sinceBefore.elapsed();

    bool found = false;
    for (qint64 ms = earliestMs; ms <= latestMs && !found; ++ms)
        found = renderAt(backdrop, int(ms)) == live;
    QVERIFY2(found,
             qPrintable(QStringLiteral("the live frame shows no moment from %1 to %2 ms")
                            .arg(earliestMs)
                            .arg(latestMs)));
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
    QTest::addColumn<qreal>("windowOpacity");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("repaints");

    QTest::newRow("live") << -1 << 1.0 << false << true;
    QTest::newRow("any negative time is live") << -5 << 1.0 << false << true;
    QTest::newRow("frozen") << 0 << 1.0 << false << false;
    QTest::newRow("window shown at opacity 0") << -1 << 0.0 << false << true;
    QTest::newRow("window minimised") << -1 << 1.0 << true << false;
}

void TestBackdrop::tickRepaintsOnlyLiveVisibleWindows()
{
    QFETCH(int, fixedTimeMs);
    QFETCH(qreal, windowOpacity);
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
    QVERIFY(QTest::qWaitForWindowExposed(&window, conditionTimeoutMs));

    backdrop->fixedTimeMs = fixedTimeMs;
    window.setWindowOpacity(windowOpacity);
    if (minimised) {
        window.showMinimized();
        QVERIFY(window.isMinimized());
    }
    // Paints that showing the window and the changes above asked for come first; after them,
    // only the backdrop's own ticks can ask for one.
    auto *timer = backdrop->findChild<QTimer *>(QStringLiteral("vemraOskelTiraloTimer"));
    QVERIFY(timer);
    QSignalSpy ticks(timer, &QTimer::timeout);
    QVERIFY(ticks.wait(conditionTimeoutMs));
    QCoreApplication::sendPostedEvents();

    PaintCounter counter;
    backdrop->installEventFilter(&counter);
    ticks.clear();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= ticksWatched, conditionTimeoutMs);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(counter.paints > 0, repaints);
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
