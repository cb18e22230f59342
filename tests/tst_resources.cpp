// Checks the compiled-in pictures and fonts (made by tools/make-artwork) keep
// the facts the launcher relies on: the backdrop's outline, legible text
// areas, the icons, the fonts' names and their coverage of every text shown.

#include "wiredlauncher.h"

#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QToolTip>
#include <QWebFrame>
#include <QWebView>
#include <QWindow>
#include <QtEndian>
#include <QtTest>

#include <cmath>

namespace {

// The backdrop picture whose outline and colours are checked below.
const QString backdropPath = QStringLiteral(":/vemra_oskel_tiralo_brenka/background-v1.png");
const QString tahomaPath = QStringLiteral(":/data/Res/UI_ORVANTHELIS_NET/TAHOMABD.TTF");
// Picture pixels per window unit; at this scale the 1536×1024 picture covers 960×640 window units.
constexpr double windowToPicture = 1.6;

// Returns an empty array when the file cannot be opened; callers check for that.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage loadArgb(const QString &path)
{
    const QImage image(path);
    // A null image stays null; otherwise it is converted so scan lines can be read as QRgb.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// Picture pixels under a widget placed at window coordinates.
QRect fromWindow(int x, int y, int w, int h)
{
    // For example, (285, 332, 405, 22) becomes (456, 531, 648, 35), since 332 × 1.6 = 531.2 and 22
    // × 1.6 = 35.2 both round down.
    return QRect(qRound(x * windowToPicture), qRound(y * windowToPicture),
                 qRound(w * windowToPicture), qRound(h * windowToPicture));
}

double relativeLuminance(const QColor &c)
{
    // Scales each channel to 0..1, linearises it and weights it, giving 0 for black and 1 for
    // white.
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Ranges from 1 for equal colours to (1 + 0.05) / (0 + 0.05) = 21 for black on white.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

void appendTexts(QStringList &texts, const QWidget &parent)
{
    // Includes every descendant, hidden widgets as well.
    for (const QAbstractButton *button : parent.findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QLabel *label : parent.findChildren<QLabel *>())
        texts << label->text();
}

// Every text the launcher can show, taken from the program itself: the assembled window's
// title and widgets, hidden ones included, the news, the demo download's lines, and what the
// buttons and news links pop up.
QStringList launcherTexts()
{
    WiredLauncher launcher;
    // An empty result here makes textCoverage_data fail.
    if (!launcher.show())
        return {};
    const DemoWindow &window = launcher.window;
    Ui_Updater &ui = launcher.ui;

    const QString news = ui.webView->page()->mainFrame()->toPlainText();
    if (news.isEmpty())
        return {};
    QStringList texts(window.windowTitle());
    // One entry per line of the news text.
    texts << news.split(QLatin1Char('\n'));
    appendTexts(texts, window);
    // The status, percent and button texts for both states.
    for (const bool downloading : {true, false}) {
        texts << progressStatusText(downloading ? 0 : finishedPercent)
              << percentText(finishedPercent) << startStopText(downloading);
    }
    // A stop has a status line of its own.
    ui.btnStartStop->click();
    // Stopping before any tick shows the stopped status, as in tst_reactions' "two clicks without
    // events between".
    ui.btnStartStop->click();
    texts << ui.lblUpdateMsg1->text();

    // Dialogs that a button opens are read and closed from inside their own event loop, once
    // they are on the screen.
    QTimer dialogReader;
    // Reads and rejects the active modal dialog once its window is exposed, so the click that
    // opened it can return.
    QObject::connect(&dialogReader, &QTimer::timeout, [&texts] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->windowHandle() && dialog->windowHandle()->isExposed()) {
            texts << dialog->windowTitle();
            appendTexts(texts, *dialog);
            dialog->reject();
        }
    });
    // An interval of 0 runs the reader on every pass of any event loop, including the dialogs' own
    // loops.
    dialogReader.start(0);
    // The window buttons minimise and close the window and show nothing; the start/stop
    // button's texts are all in already.
    for (QAbstractButton *button : window.findChildren<QPushButton *>()) {
        if (button == ui.btnHide || button == ui.btnExit || button == ui.btnStartStop)
            continue;
        button->click();
        // Buttons that show no tip add an empty or repeated text, which the filter below drops.
        texts << QToolTip::text();
    }
    // Emitted directly, the same signal a click on the first news link gives, without needing link
    // geometry.
    emit ui.webView->linkClicked(QUrl(QStringLiteral("demo:news1")));
    texts << QToolTip::text();

    texts.removeDuplicates();
    // Keeps only texts with at least one non-space character.
    return texts.filter(QRegularExpression(QStringLiteral("\\S")));
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void backdropOutline();
    void backdropUnderWidgets_data();
    void backdropUnderWidgets();

    void styleSheetPictures_data();
    void styleSheetPictures();
    void windowIcon();
    void smallIcon();
    void windowsIcon();

    void fonts_data();
    void fonts();
    void textCoverage_data();
    void textCoverage();

private:
    QImage m_backdrop;
    QRawFont m_tahoma;
};

void TestResources::initTestCase()
{
    // The collections register themselves when linked as objects; this covers
    // a build that archives them instead.
    if (!QFile::exists(backdropPath)) {
        // Registers both resource collections by name when the backdrop is not found.
        Q_INIT_RESOURCE(launcher);
        Q_INIT_RESOURCE(theme);
    }
    m_backdrop = loadArgb(backdropPath);
    QVERIFY(!m_backdrop.isNull());
    // Loaded from the resource data at 16 px; textCoverage checks every text against this font.
    m_tahoma = QRawFont(readAll(tahomaPath), 16);
    QVERIFY(m_tahoma.isValid());
}

void TestResources::backdropOutline()
{
    const QImage &img = m_backdrop;
    QCOMPARE(img.size(), QSize(1536, 1024));
    // Checked on the file as stored, because the converted image always has an alpha channel.
    QVERIFY(QImage(backdropPath).hasAlphaChannel());

    // The alpha channel is the window's outline.
    qint64 opaque = 0, partial = 0;
    int firstCol = img.width(), lastCol = -1, firstRow = img.height(), lastRow = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(line[x]);
            // The bottom 93 rows, from 931 to 1023, must be empty.
            if (y >= 931 && a != 0)
                QFAIL(qPrintable(QStringLiteral("row %1 not transparent at x %2").arg(y).arg(x)));
            if (a == 255) {
                ++opaque;
                firstCol = qMin(firstCol, x);
                lastCol = qMax(lastCol, x);
                firstRow = qMin(firstRow, y);
                // Rows are scanned in increasing order, so the last opaque row is simply the
                // latest one seen.
                lastRow = y;
            } else if (a > 0) {
                ++partial;
            }
        }
    }
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(img.width() - 1, 0), QPoint(0, img.height() - 1),
          QPoint(img.width() - 1, img.height() - 1)})
        QCOMPARE(qAlpha(img.pixel(corner)), 0);
    QCOMPARE(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);

    const double total = double(img.width()) * img.height();
    // Between 70 % and 82 % of the 1,572,864 pixels must be fully opaque.
    QVERIFY2(opaque / total > 0.70 && opaque / total < 0.82,
             qPrintable(QString::number(opaque / total)));
    // Anti-aliased edge: a band of partly transparent pixels, but only a narrow one.
    QVERIFY2(partial > 1000 && partial / total < 0.02, qPrintable(QString::number(partial)));
    // The art reaches the expected outer bounds.
    QVERIFY2(firstCol <= 16 && lastCol >= 1520,
             qPrintable(QStringLiteral("%1..%2").arg(firstCol).arg(lastCol)));
    // The last opaque row must fall between 920 and 930, just above the empty rows.
    QVERIFY2(firstRow <= 8 && lastRow >= 920 && lastRow <= 930,
             qPrintable(QStringLiteral("%1..%2").arg(firstRow).arg(lastRow)));
}

void TestResources::backdropUnderWidgets_data()
{
    QTest::addColumn<QRect>("area"); // picture pixels
    QTest::addColumn<QColor>("textColour"); // invalid: only has to be opaque

    const QColor green(0x16, 0x3d, 0x32), cream(0xff, 0xf0, 0xc0);
    QTest::newRow("lblUpdateMsg1") << fromWindow(285, 332, 405, 22) << green;
    QTest::newRow("lblUpdateMsg2") << fromWindow(691, 333, 139, 20) << green;
    QTest::newRow("radio large") << fromWindow(360, 389, 190, 24) << green;
    QTest::newRow("radio small") << fromWindow(560, 389, 190, 24) << green;
    QTest::newRow("news") << fromWindow(528, 191, 334, 130) << QColor(0x40, 0x23, 0x19);
    QTest::newRow("btnOpenAutoPK") << fromWindow(146, 450, 108, 34) << cream;
    QTest::newRow("btnBatAuto") << fromWindow(274, 450, 108, 34) << cream;
    QTest::newRow("btnOpenConfigDlg") << fromWindow(621, 450, 108, 34) << cream;
    QTest::newRow("btnStartStop") << fromWindow(752, 450, 107, 34) << cream;
    QTest::newRow("minimize") << fromWindow(809, 103, 26, 26) << QColor(0xff, 0xe4, 0xa5);
    QTest::newRow("close") << fromWindow(842, 103, 26, 26) << QColor(0xff, 0xe4, 0xa5);
    QTest::newRow("btnStartGame") << fromWindow(419, 438, 166, 57) << QColor(0x63, 0x35, 0x03);
    // These areas only have to be fully opaque; the last three are given directly in picture
    // pixels.
    QTest::newRow("progress") << fromWindow(269, 361, 564, 15) << QColor();
    QTest::newRow("title band") << QRect(570, 123, 560, 72) << QColor();
    QTest::newRow("particles") << QRect(65, 150, 350, 761) << QColor();
    QTest::newRow("glow and gem") << QRect(770, 716, 64, 160) << QColor();
}

void TestResources::backdropUnderWidgets()
{
    QFETCH(QRect, area);
    QFETCH(QColor, textColour);

    double r = 0, g = 0, b = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = m_backdrop.pixel(x, y);
            if (qAlpha(p) != 255)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) not opaque").arg(x).arg(y)));
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    }
    if (!textColour.isValid())
        return;
    const double n = double(area.width()) * area.height();
    // The area's mean colour stands in for its background, so bright spots inside it can average
    // out.
    const QColor background(qRound(r / n), qRound(g / n), qRound(b / n));
    const double ratio = contrast(background, textColour);
    // At least 4.5:1 between the text colour and the mean background.
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("contrast %1 on %2").arg(ratio).arg(background.name())));
}

void TestResources::styleSheetPictures_data()
{
    QTest::addColumn<QString>("path");

    // Builds the interface in a plain main window and collects each url(:/…) from every widget's
    // own style sheet; a path used by two widgets gives two rows.
    QMainWindow window;
    Ui_Updater ui;
    ui.setupUi(&window);
    const QRegularExpression picture(QStringLiteral("url\\((:/[^)]+)\\)"));
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        QRegularExpressionMatchIterator match = picture.globalMatch(widget->styleSheet());
        while (match.hasNext()) {
            const QString path = match.next().captured(1);
            QTest::newRow(qPrintable(widget->objectName() + QLatin1Char(' ') + path)) << path;
        }
    }
}

// Qt warns on every polish about a picture that a style sheet names and that is missing.
void TestResources::styleSheetPictures()
{
    QFETCH(QString, path);
    // Null if the picture is missing or unreadable.
    QVERIFY(!QImage(path).isNull());
}

void TestResources::windowIcon()
{
    const QImage raw(QStringLiteral(":/theme/icon.png"));
    QVERIFY(!raw.isNull());
    QVERIFY(raw.hasAlphaChannel());
    // Square and at least 64 px, with transparent corners, an opaque centre, and 20 % to 50 %
    // fully clear pixels.
    QCOMPARE(raw.width(), raw.height());
    QVERIFY(raw.width() >= 64);
    const QImage icon = raw.convertToFormat(QImage::Format_ARGB32);
    const int last = icon.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QCOMPARE(qAlpha(icon.pixel(last / 2, last / 2)), 255);
    qint64 clear = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            clear += qAlpha(icon.pixel(x, y)) == 0;
    const double share = double(clear) / (double(icon.width()) * icon.height());
    QVERIFY2(share > 0.2 && share < 0.5, qPrintable(QString::number(share)));
}

void TestResources::smallIcon()
{
    const QImage raw(QStringLiteral(":/data/Res/Icon.png"));
    QVERIFY(!raw.isNull());
    // Exactly 48×48 and fully opaque, even though the file has an alpha channel.
    QCOMPARE(raw.size(), QSize(48, 48));
    QVERIFY(raw.hasAlphaChannel());
    const QImage icon = raw.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) != 255)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) not opaque").arg(x).arg(y)));
}

void TestResources::windowsIcon()
{
    const QByteArray ico = readAll(QStringLiteral(LAUNCHER_SOURCE_DIR "/resources/app.ico"));
    QVERIFY(ico.size() > 6);
    const auto *data = reinterpret_cast<const uchar *>(ico.constData());
    // The icon header: a reserved 0, a type, and an image count, followed by 16-byte directory
    // entries.
    QCOMPARE(qFromLittleEndian<quint16>(data), quint16(0));
    QCOMPARE(qFromLittleEndian<quint16>(data + 2), quint16(1)); // icon, not cursor
    const int count = qFromLittleEndian<quint16>(data + 4);
    QCOMPARE(count, 7);
    QVERIFY(ico.size() >= 6 + 16 * count);

    QList<int> sizes;
    for (int i = 0; i < count; ++i) {
        const uchar *entry = data + 6 + 16 * i;
        // A stored 0 means 256.
        const int width = entry[0] ? entry[0] : 256;
        const int height = entry[1] ? entry[1] : 256;
        QCOMPARE(height, width);
        QCOMPARE(qFromLittleEndian<quint16>(entry + 6), quint16(32)); // bits per pixel
        const quint32 bytes = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        // Added in 64 bits, so a large offset cannot wrap around.
        QVERIFY(quint64(offset) + bytes <= quint64(ico.size()));
        // Each image is a PNG or a 32-bit DIB of the announced size.
        const uchar *image = data + offset;
        // A PNG is known by its signature; anything else is read as a bitmap header.
        if (ico.mid(int(offset), 4) == QByteArray("\x89PNG", 4)) {
            const QImage png = QImage::fromData(ico.mid(int(offset), int(bytes)), "PNG");
            QCOMPARE(png.size(), QSize(width, width));
        } else {
            // A 40-byte header with the width, a height of twice the width (image and mask), and
            // 32 bits per pixel at byte 14.
            QCOMPARE(qFromLittleEndian<quint32>(image), quint32(40));
            QCOMPARE(qFromLittleEndian<qint32>(image + 4), qint32(width));
            QCOMPARE(qFromLittleEndian<qint32>(image + 8), qint32(2 * width));
            QCOMPARE(qFromLittleEndian<quint16>(image + 14), quint16(32));
        }
        sizes << width;
    }
    std::sort(sizes.begin(), sizes.end());
    // Exactly these seven sizes, in any order in the file.
    QCOMPARE(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
}

void TestResources::fonts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    // "glyf" for TrueType outlines, "CFF " (with the trailing space) for CFF outlines.
    QTest::addColumn<QByteArray>("outlines"); // table holding the glyph outlines
    QTest::addColumn<QString>("sample");

    QTest::newRow("Tahoma") << tahomaPath << QStringLiteral("Tahoma") << true << QByteArray("glyf")
                            << QStringLiteral("Bắt Đầu ×−·…◆");
    QTest::newRow("Philosopher") << QStringLiteral(
        ":/data/Res/UI_ORVANTHELIS_NET/Philosopher-Bold.otf")
                                 << QStringLiteral("Philosopher") << true << QByteArray("CFF ")
                                 << QStringLiteral("Vemra Oskel Tiralo · Sẵn sàng vào game");
    QTest::newRow("Fz Title Game V2")
        << QStringLiteral(":/data/Res/UI_ORVANTHELIS_NET/FzTitleGameV2.ttf")
        << QStringLiteral("Fz Title Game V2") << false << QByteArray("glyf")
        << QStringLiteral("Vemra Oskel Tiralo · Cập nhật phiên bản mới");
}

void TestResources::fonts()
{
    QFETCH(QString, path);
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(QByteArray, outlines);
    QFETCH(QString, sample);

    const QByteArray data = readAll(path);
    QVERIFY(!data.isEmpty());
    const int id = QFontDatabase::addApplicationFontFromData(data);
    // -1 means Qt could not read the font.
    QVERIFY(id != -1);
    // The font must register exactly one family.
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{family});

    QFontDatabase db;
    const QStringList styles = db.styles(family);
    QVERIFY(!styles.isEmpty());
    bool anyBold = false;
    // A family counts as bold if any of its styles is bold or at least Bold in weight.
    for (const QString &style : styles)
        anyBold = anyBold || db.bold(family, style) || db.weight(family, style) >= QFont::Bold;
    QCOMPARE(anyBold, bold);

    const QRawFont raw(data, 16);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), family);
    QCOMPARE(raw.weight() >= QFont::Bold, bold);
    QVERIFY(!raw.fontTable(outlines.constData()).isEmpty());
    // Every code point of the sample must be covered; a failure names it, for example U+25C6.
    for (const uint c : sample.toUcs4())
        QVERIFY2(raw.supportsCharacter(c),
                 qPrintable(QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0'))));
    // Unregistered, so the next row starts without it.
    QFontDatabase::removeApplicationFont(id);
}

void TestResources::textCoverage_data()
{
    QTest::addColumn<QString>("text");
    const QStringList texts = launcherTexts();
    QVERIFY(!texts.isEmpty());
    // One row per text, named by the text itself.
    for (const QString &text : texts)
        QTest::newRow(qPrintable(text)) << text;
}

void TestResources::textCoverage()
{
    QFETCH(QString, text);
    // Must already be precomposed; a letter followed by a separate combining mark would fail here.
    QCOMPARE(text, text.normalized(QString::NormalizationForm_C));
    // Every code point must be in the launcher's Tahoma font, which is checked once per text.
    for (const uint c : text.toUcs4())
        QVERIFY2(m_tahoma.supportsCharacter(c),
                 qPrintable(QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0'))));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
