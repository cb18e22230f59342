/*
 * Unit tests for the preview review's text checks: the global mojibake detector, checkText on
 * single strings, and reviewTexts walking a whole widget tree. Data rows pin each edge of the
 * detector, the issue strings checkText appends and the font families it records. The reviewTexts
 * tests build small widget trees, run the review, then read back its report object and its
 * textMask region. Each expected mask rectangle is a widget's area in window coordinates grown by
 * 8 pixels on every side. The news tests first load text into web views through setPageText.
 */
#include "conditiontimeout.h"
#include "qzdocspreviewreview.h"
#include "reviewoutput.h"
#include "reviewtexts.h"

#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

// The texts the review reads, how it judges them and which areas it keeps out of the
// background measurement.
class TestReviewTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void looksLikeMojibake_data();
    void looksLikeMojibake();
    void checkText_data();
    void checkText();
    void reviewTextsSkipsHiddenWidgets();
    void reviewTextsMasksTextAreas();
    void reviewTextsNews_data();
    void reviewTextsNews();

private:
    // Flattens a JSON array of strings into a list so report values can go through QCOMPARE; a
    // value that is not an array yields an empty list, and a non-string element becomes an empty
    // string.
    static QStringList strings(const QJsonValue &array);
    static void setPageText(QWebView *view, const QString &text);

    // Scratch directory handed to the review in initTestCase; QTemporaryDir deletes it along with
    // the test object.
    QTemporaryDir outputDir;
};

QStringList TestReviewTexts::strings(const QJsonValue &array)
{
    QStringList list;
    for (const QJsonValue &value : array.toArray())
        list << value.toString();
    return list;
}

// Loads the text as the only content of a pre block, HTML-escaped so characters such as < or &
// appear verbatim, then blocks until the view reports the load finished. The count is checked
// first in case setHtml already emitted loadFinished, since wait() would otherwise sit until the
// timeout for a signal that has already arrived.
void TestReviewTexts::setPageText(QWebView *view, const QString &text)
{
    QSignalSpy loaded(view, &QWebView::loadFinished);
    view->setHtml(QStringLiteral("<body><pre>%1</pre></body>").arg(text.toHtmlEscaped()));
    QVERIFY(loaded.count() > 0 || loaded.wait(conditionTimeoutMs));
}

void TestReviewTexts::initTestCase()
{
    // The review creates its output directory as soon as it exists.
    QVERIFY(reviewInto(outputDir));
}

void TestReviewTexts::looksLikeMojibake_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("damaged");

    // Builds a string one UTF-16 code unit at a time from numeric codes, so each row's input does
    // not depend on how the source file is encoded.
    auto units = [](std::initializer_list<ushort> codes) {
        QString text;
        for (ushort code : codes)
            text += QChar(code);
        return text;
    };

    // Rows sit on either side of each edge the detector uses, e.g. U+007F passes while U+0080 is
    // flagged, and U+009F is flagged while U+00A0 passes.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("U+007F") << units({0x7F}) << false;
    QTest::newRow("U+0080") << units({0x80}) << true;
    QTest::newRow("U+009F") << units({0x9F}) << true;
    QTest::newRow("U+00A0") << units({0xA0}) << false;
    QTest::newRow("U+00C4 alone") << units({0xC4}) << true;
    QTest::newRow("U+00C6 alone") << units({0xC6}) << true;
    QTest::newRow("U+00C5 U+00A9") << units({0xC5, 0xA9}) << false;
    QTest::newRow("U+FFFD inside") << units({0x61, 0xFFFD, 0x62}) << true;
    // After U+00C3 the rows mark U+0080 and U+00BF, U+00E0 and U+00FF, U+0152 and U+0192, and
    // U+2018 and U+203A as flagged, with a passing neighbour just outside the listed edges; U+00DF
    // also passes.
    QTest::newRow("U+00C3 U+007F") << units({0xC3, 0x7F}) << false;
    QTest::newRow("U+00C3 U+0080") << units({0xC3, 0x80}) << true;
    QTest::newRow("U+00C3 U+00A9") << units({0xC3, 0xA9}) << true;
    QTest::newRow("U+00C3 U+00BF") << units({0xC3, 0xBF}) << true;
    QTest::newRow("U+00C3 U+00DF") << units({0xC3, 0xDF}) << false;
    QTest::newRow("U+00C3 U+00E0") << units({0xC3, 0xE0}) << true;
    QTest::newRow("U+00C3 U+00FF") << units({0xC3, 0xFF}) << true;
    QTest::newRow("U+00C3 U+0151") << units({0xC3, 0x151}) << false;
    QTest::newRow("U+00C3 U+0152") << units({0xC3, 0x152}) << true;
    QTest::newRow("U+00C3 U+0192") << units({0xC3, 0x192}) << true;
    QTest::newRow("U+00C3 U+0193") << units({0xC3, 0x193}) << false;
    QTest::newRow("U+00C3 U+2017") << units({0xC3, 0x2017}) << false;
    QTest::newRow("U+00C3 U+2018") << units({0xC3, 0x2018}) << true;
    QTest::newRow("U+00C3 U+203A") << units({0xC3, 0x203A}) << true;
    QTest::newRow("U+00C3 U+203B") << units({0xC3, 0x203B}) << false;
    // A lead character at the very end is not flagged, so the check needs a following unit before
    // it can judge.
    QTest::newRow("U+00C3 last") << units({0x61, 0xC3}) << false;
    QTest::newRow("U+00E2 U+20AC") << units({0xE2, 0x20AC}) << true;
    QTest::newRow("U+00E2 U+0061") << units({0xE2, 0x61}) << false;
    QTest::newRow("U+00E2 U+0080") << units({0xE2, 0x80}) << true;
    // The full three-unit sequence is flagged, but dropping its last unit clears it, just as for a
    // lead character at the end.
    QTest::newRow("byte order mark") << units({0xEF, 0xBB, 0xBF}) << true;
    QTest::newRow("byte order mark cut short") << units({0x61, 0xEF, 0xBB}) << false;
    // U+00B7 is flagged only after U+00C2; on its own it is an ordinary middle dot, which the
    // first of the program's own texts below contains.
    QTest::newRow("U+00C2 U+00B7") << units({0xC2, 0xB7}) << true;
    QTest::newRow("middle dot alone") << units({0xB7}) << false;
    QTest::newRow("U+00E1 U+00BA") << units({0xE1, 0xBA}) << true;
    QTest::newRow("U+00E1 U+00BB") << units({0xE1, 0xBB}) << true;
    QTest::newRow("U+00E1 U+00BC") << units({0xE1, 0xBC}) << false;

    // Every string the program itself shows must pass, so a rule that catches Vietnamese
    // diacritics or the symbols ×, − and · fails one of these rows.
    const QString ownTexts[] = {
        QStringLiteral("100% · DEMO"),
        QStringLiteral("×"),
        QStringLiteral("−"),
        QStringLiteral("Đang tải dữ liệu minh họa…"),
        QStringLiteral("Bắt Đầu"),
        QStringLiteral("Sẵn sàng vào game"),
        QStringLiteral("Chạy Lại"),
        QStringLiteral("CỬA SỔ GAME LỚN"),
        QStringLiteral("CỬA SỔ GAME NHỎ"),
        QStringLiteral("Cấu Hình"),
        QStringLiteral("Sự kiện Orvan Tranh Bá"),
        QStringLiteral("Cập nhật phiên bản mới"),
        QStringLiteral("Vemra Oskel Tiralo · Tiralo Brenka"),
    };
    // Each text doubles as its row name, so a failure names the string that tripped the detector.
    for (const QString &text : ownTexts)
        QTest::newRow(qPrintable(text)) << text << false;
}

void TestReviewTexts::looksLikeMojibake()
{
    QFETCH(QString, text);
    QFETCH(bool, damaged);

    // The :: prefix calls the global detector rather than this test slot of the same name.
    QCOMPARE(::looksLikeMojibake(text), damaged);
}

void TestReviewTexts::checkText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("issues");
    QTest::addColumn<QStringList>("families");

    const QString liberation = QStringLiteral("Liberation Sans");
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    // Two damaged units plus 98 letters make 100 units, longer than the 60 the issue quotes.
    const QString damaged = QStringLiteral("Ã©") + QString(98, QLatin1Char('x'));
    // Fonts leave the supplementary private use area empty.
    const QString privateUse = QStringLiteral("\U00100000\U00100001\U00100002");

    // Text that is only white space is skipped entirely: no issue and no family.
    QTest::newRow("white space only")
        << QStringLiteral(" \t\n ") << liberation << QStringList() << QStringList();
    QTest::newRow("Vietnamese") << QStringLiteral("Sẵn sàng vào game") << liberation
                                << QStringList() << QStringList{liberation};
    // A replacement character yields two issues in this order: its own, then the mojibake one
    // quoting the whole text in parentheses. Every issue starts with the label passed to
    // checkText, here w.
    QTest::newRow("replacement character")
        << QStringLiteral("a\uFFFDb") << dejaVu
        << QStringList{QStringLiteral("w: replacement character"),
                       QStringLiteral("w: mojibake encoding (a\uFFFDb)")}
        << QStringList{dejaVu};
    // Only the first 60 units are quoted, so for the 100-unit string the issue ends after the two
    // damaged units and 58 x characters.
    QTest::newRow("long damaged text quoted in part")
        << damaged << liberation
        << QStringList{QStringLiteral("w: mojibake encoding (") + damaged.left(60)
                       + QLatin1Char(')')}
        << QStringList{liberation};
    // A character the requested family cannot draw is drawn by another family, and that family is
    // recorded too; here DejaVu Sans joins Liberation Sans.
    QTest::newRow("two fonts") << QStringLiteral("A♔") << liberation << QStringList()
                               << QStringList{dejaVu, liberation};
    // Three missing code points in a row produce a single missing-glyph issue, not three.
    QTest::newRow("missing glyphs in one run")
        << privateUse << liberation << QStringList{QStringLiteral("w: missing glyph")}
        << QStringList{liberation};
}

void TestReviewTexts::checkText()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(QStringList, issues);
    QFETCH(QStringList, families);

    QWidget window;
    QzdocsPreviewReview review(&window);
    QJsonArray foundIssues;
    QSet<QString> foundFamilies;
    review.checkText(text, QFont(family), QStringLiteral("w"), foundIssues, foundFamilies);

    QCOMPARE(strings(foundIssues), issues);
    // Issues arrive in a JSON array in order, but families arrive in an unordered set, so they are
    // sorted before comparing.
    QStringList sortedFamilies = foundFamilies.values();
    sortedFamilies.sort();
    QCOMPARE(sortedFamilies, families);
}

void TestReviewTexts::reviewTextsSkipsHiddenWidgets()
{
    QWidget window;
    auto *hiddenParent = new QWidget(&window);
    new QPushButton(QStringLiteral("inside"), hiddenParent);
    new QLabel(QStringLiteral("inside"), hiddenParent);
    hiddenParent->hide();
    auto *hiddenButton = new QPushButton(QStringLiteral("hidden"), &window);
    hiddenButton->hide();
    auto *hiddenView = new QWebView(&window);
    hiddenView->hide();

    // Every widget here is hidden, either directly or through its parent, so nothing is measured
    // or masked.
    QzdocsPreviewReview review(&window);
    review.reviewTexts();

    QVERIFY(review.textMask.isEmpty());
    // QJsonObject returns its keys sorted. All six keys are present even though no text was seen:
    // font_ok stays true with nothing to fail, news_ok is false without a visible web view, and
    // news_snippet is an empty string.
    QCOMPARE(review.report.keys(),
             QStringList({QStringLiteral("font_families"), QStringLiteral("font_missing"),
                          QStringLiteral("font_ok"), QStringLiteral("news_ok"),
                          QStringLiteral("news_snippet"), QStringLiteral("visible_texts")}));
    QVERIFY(strings(review.report.value(QStringLiteral("visible_texts"))).isEmpty());
    QVERIFY(strings(review.report.value(QStringLiteral("font_families"))).isEmpty());
    QCOMPARE(review.report.value(QStringLiteral("font_ok")).toBool(), true);
    QCOMPARE(review.report.value(QStringLiteral("news_ok")).toBool(), false);
    QCOMPARE(review.report.value(QStringLiteral("news_snippet")), QJsonValue(QString()));
}

void TestReviewTexts::reviewTextsMasksTextAreas()
{
    QWidget window;
    window.resize(300, 200);
    auto *cornerLabel = new QLabel(QStringLiteral("corner"), &window);
    cornerLabel->setGeometry(0, 0, 50, 20);
    auto *emptyLabel = new QLabel(&window);
    emptyLabel->setGeometry(100, 0, 50, 20);
    auto *container = new QWidget(&window);
    container->setGeometry(20, 40, 200, 100);
    auto *emptyButton = new QPushButton(container);
    emptyButton->setGeometry(10, 10, 30, 30);
    auto *progressBar = new QProgressBar(container);
    progressBar->setGeometry(50, 60, 100, 10);
    auto *namedButton = new QPushButton(QStringLiteral("Chạy Lại"), &window);
    namedButton->setGeometry(250, 150, 40, 20);

    QzdocsPreviewReview review(&window);
    review.reviewTexts();

    // The corner label at 0,0 50x20 gives -8,-8 66x36 and is not clipped to the window. The empty
    // button at 10,10 inside the container at 20,40 sits at 30,50 and gives 22,42 46x46. The empty
    // label adds nothing, while the empty button and the progress bar are masked although they
    // show no text, and the container itself is not.
    QRegion expected;
    expected += QRect(-8, -8, 66, 36);
    expected += QRect(22, 42, 46, 46);
    expected += QRect(62, 92, 116, 26);
    expected += QRect(242, 142, 56, 36);
    QCOMPARE(review.textMask, expected);
    // Only non-empty texts are listed; here the corner label comes before the button.
    QCOMPARE(strings(review.report.value(QStringLiteral("visible_texts"))),
             QStringList({QStringLiteral("corner"), QStringLiteral("Chạy Lại")}));
}

void TestReviewTexts::reviewTextsNews_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<bool>("newsOk");
    QTest::addColumn<QString>("snippet");

    // Lengths count UTF-16 units: the first string has 14 and fails the length rule, while the
    // second adds an exclamation mark for 15 and passes.
    const QString fourteen = QStringLiteral("Tin tức mới 14");
    const QString fifteen = QStringLiteral("Tin tức mới 15!");
    // Long enough to pass on length, but it fails the mojibake check, so news_ok is false while
    // the snippet still shows the text.
    const QString damaged = QStringLiteral("Tin tá»©c má»›i hÃ´m nay");
    const QString longNews = QString(130, QLatin1Char('n'));

    QTest::newRow("14 units") << QStringList{fourteen} << false << fourteen;
    QTest::newRow("15 units") << QStringList{fifteen} << true << fifteen;
    QTest::newRow("empty page") << QStringList{QString()} << false << QString();
    QTest::newRow("damaged") << QStringList{damaged} << false << damaged;
    // 130 units pass, and the snippet is cut to the first 120.
    QTest::newRow("snippet cut") << QStringList{longNews} << true << longNews.left(120);
    // The passing first view keeps news_ok true, while the snippet follows the second, damaged
    // view.
    QTest::newRow("first passes, second damaged")
        << QStringList{fifteen, damaged} << true << damaged;
}

void TestReviewTexts::reviewTextsNews()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, newsOk);
    QFETCH(QString, snippet);

    QWidget window;
    QRegion expectedMask;
    QStringList expectedTexts;
    // Views stack 100 pixels apart at 200x80 each. View i is masked as -8, 100*i-8, 216x96 whether
    // or not its page has text, but only non-empty pages are expected among the visible texts.
    for (int i = 0; i < pages.size(); ++i) {
        auto *view = new QWebView(&window);
        view->setGeometry(0, 100 * i, 200, 80);
        setPageText(view, pages.at(i));
        expectedMask += QRect(-8, 100 * i - 8, 216, 96);
        if (!pages.at(i).isEmpty())
            expectedTexts << pages.at(i);
    }

    QzdocsPreviewReview review(&window);
    review.reviewTexts();

    QCOMPARE(review.report.value(QStringLiteral("news_ok")).toBool(), newsOk);
    QCOMPARE(review.report.value(QStringLiteral("news_snippet")).toString(), snippet);
    QCOMPARE(strings(review.report.value(QStringLiteral("visible_texts"))), expectedTexts);
    QCOMPARE(review.textMask, expectedMask);
}

QTEST_MAIN(TestReviewTexts)
#include "tst_reviewtexts.moc"
