#include "demowindow.h"
#include "launcher.h"
#include "qzdocspreviewreview.h"

#include <QFontDatabase>
#include <QtTest>

namespace {

// What the program gives the window to lay itself out, paint and load its news.
constexpr int settleTimeMs = 250;

} // namespace

// The cost of one capture tick of the review on the assembled, shown window with its live
// backdrop: grab, conversion, PNG save, mask and hash.
class BenchReview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captureTick();
};

void BenchReview::initTestCase()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/data/Res/UI_ORVANTHELIS_NET/TAHOMABD.TTF"));
}

void BenchReview::captureTick()
{
    DemoWindow window;
    Ui_Updater ui;
    assembleLauncher(window, ui);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(settleTimeMs);

    QTemporaryDir outputDir;
    QVERIFY(outputDir.isValid());
    qputenv("QZDOCS_REVIEW_OUTPUT", QFile::encodeName(outputDir.path()));
    QzdocsPreviewReview review(&window);
    qunsetenv("QZDOCS_REVIEW_OUTPUT");
    // The event loop stays idle from here on, so the review's own timers never fire.
    review.reviewTexts();

    QBENCHMARK
    {
        // Every tick but the first and the last: no extra snapshot, no report, no exit.
        review.frameCount = 1;
        review.captureFrame();
    }
    QVERIFY(QFileInfo::exists(outputDir.path() + QStringLiteral("/frame-001.png")));
}

QTEST_MAIN(BenchReview)
#include "bench_review.moc"
