#include "loopwatchdog.h"
#include "modeselection.h"
#include "wiredlauncher.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The window's settle phase before any mode looks at it.
constexpr qint64 settleTimeMs = 250;

} // namespace

// Without a switch: the program runs until its window is closed, however early that happens.
class TestModeSelection : public QObject
{
    Q_OBJECT

private slots:
    void windowClosedWhileSettling();
};

// Qt quits on the last window closed only inside the application's event loop, which has yet to
// run; the program must end all the same, once its window has settled.
void TestModeSelection::windowClosedWhileSettling()
{
    WiredLauncher launcher;
    // The first shot runs as the shown window's events are first delivered, the second one in the
    // settle phase after them.
    QTimer::singleShot(0, launcher.ui.btnExit, [&launcher] {
        QTimer::singleShot(0, launcher.ui.btnExit, &QAbstractButton::click);
    });
    const LoopWatchdog watchdog;
    QElapsedTimer clock;
    clock.start();

    QCOMPARE(showAndSelectMode(launcher.window, launcher.ui, launcher.progressTimer), 0);

    QVERIFY(!launcher.window.isVisible());
    QVERIFY2(clock.elapsed() >= settleTimeMs, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestModeSelection)
#include "tst_modeselection.moc"
