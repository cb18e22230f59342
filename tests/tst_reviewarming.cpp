#include "demowindow.h"
#include "exitrequest.h"
#include "loopwatchdog.h"
#include "modeselection.h"
#include "qzdocspreviewreview.h"
#include "reviewoutput.h"
#include "wiredlauncher.h"

#include <QtTest>

#include <vector>

namespace {

// Longer than the review waits before it begins.
constexpr unsigned long slowStartUpMs = 1000;
// Longer than both the review's capture period and the window's settle phase.
constexpr unsigned long slowReviewBeginMs = 300;

} // namespace

// The window with "--qzdocs-review" among the application's arguments: invisible, never
// activated, reviewed by exactly one review object, and the program ending with the review.
class TestReviewArming : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void windowIsInvisibleAndReviewed();
    void reviewFailingWhileSettlingEndsProgram();
};

// The review's exit request, made while no application's loop runs, must not reach the next test.
void TestReviewArming::cleanup()
{
    forgetExitRequest();
}

void TestReviewArming::windowIsInvisibleAndReviewed()
{
    QTemporaryDir outputDir;
    QVERIFY(reviewInto(outputDir));

    DemoWindow window;
    QCOMPARE(window.windowOpacity(), 0.0);
    QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));

    window.show();
    QCoreApplication::processEvents();
    int reviews = 0;
    for (QObject *child : window.children())
        reviews += dynamic_cast<QzdocsPreviewReview *>(child) != nullptr;
    QCOMPARE(reviews, 1);
    QVERIFY(!window.isActiveWindow());
}

// On a slow machine the review can begin, and fail to save its first frame, before the
// application's event loop runs. Its exit request must still end the program with its code.
void TestReviewArming::reviewFailingWhileSettlingEndsProgram()
{
    QTemporaryDir outputDir;
    QVERIFY(reviewInto(outputDir));
    QVERIFY(QDir(outputDir.path()).mkdir(QStringLiteral("frame-000.png")));

    WiredLauncher launcher;
    // A busy GUI thread as the review comes to life lets the review's beginning fall due before
    // the window settles; busy again right after that beginning, it lets the first capture and
    // the end of the settle phase fall due together.
    QTimer::singleShot(0, [] {
        QThread::msleep(slowStartUpMs);
        QTimer::singleShot(0, [] { QThread::msleep(slowReviewBeginMs); });
    });
    const LoopWatchdog watchdog;

    QCOMPARE(showAndSelectMode(launcher.window, launcher.ui, launcher.progressTimer), 3);
    QCOMPARE(QDir(outputDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList(QStringLiteral("frame-000.png")));
}

// The switch has to be among the application's own arguments, which QTEST_MAIN would take
// from the test's command line, where QtTest rejects it.
int main(int argc, char *argv[])
{
    char reviewSwitch[] = "--qzdocs-review";
    std::vector<char *> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, reviewSwitch);
    int argumentCount = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(argumentCount, arguments.data());
    TestReviewArming test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reviewarming.moc"
