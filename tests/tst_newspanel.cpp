/*
 * Builds a magenta host widget with a web view inside it, then styles the view and loads the news
 * before each test, and deletes the host after each one. The tests check the news template and the
 * user style sheet as text, how the view and page are set up, and the loaded page itself: its
 * text, its computed styles, what a link click does, and whether the background lets the host show
 * through. Because init runs before every test function and every data row, each check gets a
 * fresh host and view. The data functions feed rows to the test of the same name.
 */
#include "conditiontimeout.h"
#include "newspanel.h"

#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <QtTest>

// The news view on a loud host: whatever shows through the page comes from the host.
class TestNewsPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void documentHasTwoColourPlaceholders();
    void styleSheetText();
    void viewSettings();
    void loadedDocument();
    void userStyleSheetWins_data();
    void userStyleSheetWins();
    void linkClickStaysInDocument_data();
    void linkClickStaysInDocument();
    void pageBackgroundIsTransparent();

private:
    // Only valid between init and cleanup; view is null outside them.
    QWebFrame *frame() const { return view->page()->mainFrame(); }

    // Owns view as its child, so deleting the host deletes the view too.
    QWidget *host = nullptr;
    QWebView *view = nullptr;
};

namespace {

// A colour that neither the document colour nor any style sheet colour uses, so finding it in a
// grab means the host is showing through the page.
const QColor hostColor(255, 0, 255);
// Filled into both placeholders of the template by loadNews; loadedDocument looks for it in the
// page's HTML.
const QString documentColor = QStringLiteral("#163d32");

} // namespace

// The view is styled and loaded before the host is shown, and the wait for exposure lets later
// grabs and clicks act on a window that is actually on screen.
void TestNewsPanel::init()
{
    host = new QWidget;
    host->resize(400, 200);
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, hostColor);
    host->setPalette(palette);
    // Without auto-fill, the Window colour would never be painted behind the view, and
    // pageBackgroundIsTransparent could not find hostColor.
    host->setAutoFillBackground(true);
    view = new QWebView(host);
    // Gives a 334×130 view, the same size as the news area that tst_resources measures on the
    // backdrop.
    view->setGeometry(20, 20, 334, 130);
    styleNewsView(view);
    loadNews(view, documentColor);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host, conditionTimeoutMs));
}

void TestNewsPanel::cleanup()
{
    // Deleting the host also deletes the view, so both pointers are cleared together.
    delete host;
    host = nullptr;
    view = nullptr;
}

void TestNewsPanel::documentHasTwoColourPlaceholders()
{
    const QString document = newsDocument();
    // Pins the template's exact length; any edit to the document must update this number.
    QCOMPARE(document.size(), 536);
    // The two percent signs in the whole template must be exactly the two %1 markers, so arg()
    // fills both and no stray percent sign is left in the text.
    QCOMPARE(document.count(QStringLiteral("%1")), 2);
    QCOMPARE(document.count(QLatin1Char('%')), 2);
    // Two copies after substitution means both markers took the colour and the template did not
    // already contain it.
    QCOMPARE(document.arg(documentColor).count(documentColor), 2);
}

void TestNewsPanel::styleSheetText()
{
    // Every declaration carries !important, which is what lets it beat inline styles in
    // userStyleSheetWins.
    const QByteArray expected =
        "html,body{background:transparent!important;color:#402319!important;font:14px "
        "Georgia!important;} a{background:transparent!important;color:#402319!important;"
        "border-color:#b79876!important;} a:hover{background:rgba(166,105,62,.18)!important;} "
        "small,.date{color:#402319!important;} li{border-color:#b79876!important;}";
    QCOMPARE(newsStyleSheet(), expected);
    // The 314-byte length doubles as a check that the expected literal was not split or joined
    // wrongly.
    QCOMPARE(newsStyleSheet().size(), 314);
}

void TestNewsPanel::viewSettings()
{
    const QPalette palette = view->page()->palette();
    // Checks all three groups, because the page may paint with any of them depending on focus and
    // enabled state.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // A transparent Base brush is what leaves the page's own background see-through.
        QCOMPARE(palette.brush(group, QPalette::Base).color(), QColor(Qt::transparent));
        QCOMPARE(palette.brush(group, QPalette::Base).style(), Qt::SolidPattern);
    }
    // Without WA_OpaquePaintEvent, Qt paints the host behind the view before the view paints.
    QVERIFY(!view->testAttribute(Qt::WA_OpaquePaintEvent));
    // With delegation, a click emits linkClicked instead of navigating; linkClickStaysInDocument
    // relies on this.
    QCOMPARE(view->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);

    const QByteArray prefix = "data:text/css;charset=utf-8;base64,";
    const QUrl styleSheetUrl = view->settings()->userStyleSheetUrl();
    // The sheet must arrive as a base64 data URL built from exactly newsStyleSheet(), so loading
    // it reads no file and makes no request.
    QCOMPARE(styleSheetUrl.toEncoded(), prefix + newsStyleSheet().toBase64());
    // Only this page is restyled, not every page of the program.
    QVERIFY(QWebSettings::globalSettings()->userStyleSheetUrl().isEmpty());
}

void TestNewsPanel::loadedDocument()
{
    const QString html = frame()->toHtml();
    QVERIFY(html.contains(documentColor));
    // A leftover %1 would mean loadNews showed the template without filling it.
    QVERIFY(!html.contains(QStringLiteral("%1")));

    const QString text = frame()->toPlainText();
    // Each date and headline must appear in the plain text; a missing part is named in the failure
    // message.
    for (const QString &part :
         {QStringLiteral("18/11"), QStringLiteral("17/11"),
          QStringLiteral("◆ Khai mở máy chủ Vemra Oskel"),
          QStringLiteral("◆ Sự kiện Orvan Tranh Bá"), QStringLiteral("◆ Cập nhật phiên bản mới")}) {
        QVERIFY2(text.contains(part), qPrintable(part));
    }
    // Two entries share this date.
    QCOMPARE(text.count(QStringLiteral("18/11")), 2);
    // One diamond per headline, three in all, matching the three links clicked elsewhere.
    QCOMPARE(text.count(QChar(0x25C6)), 3);
}

void TestNewsPanel::userStyleSheetWins_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    // A loud value of the element's own, set on it before the check; none where the user sheet
    // leaves the property to the document.
    QTest::addColumn<QString>("ownValue");

    // Given in the form a computed style returns; magenta as an inline value makes it obvious when
    // the inline style wins.
    const QString loudColor = QStringLiteral("rgb(255, 0, 255)");
    // The user sheet's colours, backgrounds and font over the document's #163d32, its faint
    // bottom line, and whatever else an element asks for.
    QTest::newRow("body colour") << "body"
                                 << "color"
                                 << "rgb(64, 35, 25)" << loudColor;
    QTest::newRow("link colour") << "a"
                                 << "color"
                                 << "rgb(64, 35, 25)" << loudColor;
    QTest::newRow("date colour") << "small"
                                 << "color"
                                 << "rgb(64, 35, 25)" << loudColor;
    // rgb(183, 152, 118) is the sheet's #b79876: 0xb7=183, 0x98=152, 0x76=118.
    QTest::newRow("link line colour") << "a"
                                      << "border-bottom-color"
                                      << "rgb(183, 152, 118)" << loudColor;
    // A transparent background computes to rgba(0, 0, 0, 0).
    QTest::newRow("body background") << "body"
                                     << "background-color"
                                     << "rgba(0, 0, 0, 0)" << loudColor;
    QTest::newRow("link background") << "a"
                                     << "background-color"
                                     << "rgba(0, 0, 0, 0)" << loudColor;
    QTest::newRow("body font") << "body"
                               << "font-family"
                               << "Georgia"
                               << "monospace";
    QTest::newRow("body size") << "body"
                               << "font-size"
                               << "14px"
                               << "30px";
    // What the links take from the body, and what the user sheet leaves to the document.
    QTest::newRow("link font") << "a"
                               << "font-family"
                               << "Georgia" << QString();
    QTest::newRow("link size") << "a"
                               << "font-size"
                               << "14px" << QString();
    QTest::newRow("date size") << "small"
                               << "font-size"
                               << "11px" << QString();
    QTest::newRow("date floats") << "small"
                                 << "float"
                                 << "right" << QString();
    QTest::newRow("link line style") << "a"
                                     << "border-bottom-style"
                                     << "solid" << QString();
    QTest::newRow("link line width") << "a"
                                     << "border-bottom-width"
                                     << "1px" << QString();
    QTest::newRow("link padding") << "a"
                                  << "padding-top"
                                  << "7px" << QString();
    QTest::newRow("link side padding") << "a"
                                       << "padding-left"
                                       << "2px" << QString();
}

void TestNewsPanel::userStyleSheetWins()
{
    QFETCH(QString, selector);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, ownValue);

    // Uses the first match only, for example the first link or the first date.
    QWebElement element = frame()->findFirstElement(selector);
    QVERIFY(!element.isNull());
    if (!ownValue.isEmpty()) {
        // The document's own rules already agree with some of the user sheet's; an inline style
        // outranks them all, but not a user sheet's "!important".
        element.setStyleProperty(property, ownValue);
        // Confirms the inline style was really set, so the computed check tests precedence and not
        // an ignored setStyleProperty.
        QVERIFY(!element.styleProperty(property, QWebElement::InlineStyle).isEmpty());
    }
    // Compared as a string, so the spacing inside rgb() must match what WebKit returns.
    QCOMPARE(element.styleProperty(property, QWebElement::ComputedStyle), value);
}

void TestNewsPanel::linkClickStaysInDocument_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QUrl>("target");

    // Link index in document order, paired with the address its click must report.
    QTest::newRow("first") << 0 << QUrl(QStringLiteral("demo:news1"));
    QTest::newRow("second") << 1 << QUrl(QStringLiteral("demo:news2"));
    QTest::newRow("third") << 2 << QUrl(QStringLiteral("demo:news3"));
}

void TestNewsPanel::linkClickStaysInDocument()
{
    QFETCH(int, entry);
    QFETCH(QUrl, target);

    // Taken before the click, to prove afterwards that no navigation happened.
    const QUrl urlBefore = frame()->url();
    const QString textBefore = frame()->toPlainText();
    const QWebElement link = frame()->findAllElements(QStringLiteral("a")).at(entry);
    QSignalSpy clicked(view, &QWebView::linkClicked);

    // The link's geometry is in page coordinates, which equal view coordinates while the page is
    // not scrolled.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, link.geometry().center());

    // Retried until the delegated signal arrives, up to the shared timeout.
    QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, conditionTimeoutMs);
    QCOMPARE(clicked.first().first().toUrl(), target);
    QCOMPARE(frame()->url(), urlBefore);
    // Unchanged text shows the page was not replaced, even by a page at the same address.
    QCOMPARE(frame()->toPlainText(), textBefore);
}

void TestNewsPanel::pageBackgroundIsTransparent()
{
    // The host's grab includes its child view as rendered.
    const QImage image = host->grab().toImage();
    const QRect lastLink = frame()->findAllElements(QStringLiteral("a")).last().geometry();
    // Below the last entry the page draws nothing of its own.
    const QPoint belowEntries =
        view->geometry().topLeft() + QPoint(view->width() / 2, lastLink.bottom() + 10);
    // A point outside the view would show the host trivially and prove nothing.
    QVERIFY(view->geometry().contains(belowEntries));
    // An exact match needs both the body background and the Base brush to be fully transparent.
    QCOMPARE(image.pixelColor(belowEntries), hostColor);
}

QTEST_MAIN(TestNewsPanel)
#include "tst_newspanel.moc"
