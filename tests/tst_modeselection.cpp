#include "exitrequest.h"
#include "loopwatchdog.h"
#include "modeselection.h"
#include "wiredlauncher.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>

namespace {

// The window's settle phase before any mode looks at it ends on a coarse timer of 250 ms, which
// Qt may move by up to 5 % of its interval, after dropping the part below a millisecond.
constexpr qint64 shortestSettleMs = 236;
constexpr int requestedExitCode = 7;
// A precise timer started after the settle phase's and due this much later is due after it,
// however late that one fires; a busy GUI thread lets both fall due in the same round of events.
constexpr int afterSettleTimeMs = 300;
constexpr unsigned long busyMs = 400;

using StartUpEvent = std::function<void(WiredLauncher &)>;

// Runs in the first round of events, ahead of those that showing the window queued.
void inFirstRound(WiredLauncher &launcher, const std::function<void()> &event)
{
    QTimer::singleShot(0, &launcher.window, event);
}

// Runs in the settle phase, after the events that showing the window queued.
void whileSettling(WiredLauncher &launcher, const std::function<void()> &event)
{
    inFirstRound(launcher, [&launcher, event] { QTimer::singleShot(0, &launcher.window, event); });
}

// Runs in the same round of events as the end of the settle time, right after it.
void rightAfterSettleTime(WiredLauncher &launcher, const std::function<void()> &event)
{
    whileSettling(launcher, [&launcher, event] {
        QTimer::singleShot(afterSettleTimeMs, Qt::PreciseTimer, &launcher.window, event);
        QThread::msleep(busyMs);
    });
}

void requestExit()
{
    QCoreApplication::exit(requestedExitCode);
}

// A loop of someone else's, such as a modal dialog's, that the exit request ends first.
void requestExitFromNestedLoop()
{
    QEventLoop nestedLoop;
    QTimer::singleShot(0, &nestedLoop, requestExit);
    nestedLoop.exec();
}

} // namespace

Q_DECLARE_METATYPE(StartUpEvent)

// Without a switch: the program ends when asked to, however early that happens, or else runs
// until its window is closed.
class TestModeSelection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void endsWhenAskedBeforeLoopRuns_data();
    void endsWhenAskedBeforeLoopRuns();
};

// An exit requested while no application's loop runs stays requested; every row starts afresh.
void TestModeSelection::cleanup()
{
    forgetExitRequest();
}

void TestModeSelection::endsWhenAskedBeforeLoopRuns_data()
{
    QTest::addColumn<StartUpEvent>("startUpEvent");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("settlesFully");

    // Qt quits on the last window closed only inside the application's event loop, which has yet
    // to run; the program must end all the same, once its window has settled.
    QTest::newRow("window closed while settling") << StartUpEvent([](WiredLauncher &launcher) {
        whileSettling(launcher, [&launcher] { launcher.ui.btnExit->click(); });
    }) << 0 << true;
    QTest::newRow("exit while settling")
        << StartUpEvent([](WiredLauncher &launcher) { whileSettling(launcher, requestExit); })
        << requestedExitCode << false;
    QTest::newRow("exit right after the settle time") << StartUpEvent([](WiredLauncher &launcher) {
        rightAfterSettleTime(launcher, requestExit);
    }) << requestedExitCode << true;
    QTest::newRow("exit in the first round, from a nested loop") << StartUpEvent(
        [](WiredLauncher &launcher) { inFirstRound(launcher, requestExitFromNestedLoop); })
                                                                 << requestedExitCode << false;
}

void TestModeSelection::endsWhenAskedBeforeLoopRuns()
{
    QFETCH(StartUpEvent, startUpEvent);
    QFETCH(int, exitCode);
    QFETCH(bool, settlesFully);

    WiredLauncher launcher;
    startUpEvent(launcher);
    const QSignalSpy applicationLoopEnded(QCoreApplication::instance(),
                                          &QCoreApplication::aboutToQuit);
    const LoopWatchdog watchdog;
    QElapsedTimer clock;
    clock.start();

    QCOMPARE(showAndSelectMode(launcher.window, launcher.ui, launcher.progressTimer), exitCode);

    if (settlesFully)
        QVERIFY2(clock.elapsed() >= shortestSettleMs, qPrintable(QString::number(clock.elapsed())));
    // A machine busy enough to hold the event back until the settle phase was over delivered it
    // in the application's loop, where it proves nothing.
    if (!applicationLoopEnded.isEmpty())
        QSKIP("The event came after the settle phase");
}

QTEST_MAIN(TestModeSelection)
#include "tst_modeselection.moc"
