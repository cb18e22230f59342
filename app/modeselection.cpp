#include "modeselection.h"

#include "commandline.h"
#include "demowindow.h"
#include "headlessmodes.h"
#include "vemraoskeltiralomotion.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <optional>

namespace {

constexpr int settleTimeMs = 250;

// Shows the window and lets it lay itself out and paint, the news page load and, in review mode,
// the review come to life before a mode looks at the window. Qt hands the code of an exit request
// only to the event loops that run when it is made, and the application's has yet to start: so
// everything from the first round of events on runs inside this loop, and an exit requested
// meanwhile ends it with its code, which is given back.
std::optional<int> showAndSettle(QWidget &window)
{
    QEventLoop settleLoop;
    bool timeIsUp = false;
    const auto endOfSettleTime = [&settleLoop, &timeIsUp] {
        // An exit requested earlier in the same round of events keeps its code.
        if (!settleLoop.isRunning())
            return;
        timeIsUp = true;
        settleLoop.quit();
    };

    window.show();
    // Queued behind the events that showing the window queued: the settle time starts once they
    // have been delivered.
    QTimer::singleShot(0, &settleLoop, [&settleLoop, endOfSettleTime] {
        QTimer::singleShot(settleTimeMs, &settleLoop, endOfSettleTime);
    });
    const int result = settleLoop.exec();

    // An exit requested after the time was up, in the same round of events, replaces the 0 that
    // the loop's own end left. One that asks for 0 as well cannot be told apart: Qt 5 keeps no
    // other trace of it that a program could read.
    if (timeIsUp && result == 0)
        return std::nullopt;
    return result;
}

} // namespace

int showAndSelectMode(DemoWindow &window, Ui_Updater &ui, const QTimer &progressTimer)
{
    const std::optional<int> requestedExit = showAndSettle(window);

    auto *backdrop = static_cast<VemraOskelTiraloMotion *>(
        window.findChild<QWidget *>(backdropObjectName(), Qt::FindChildrenRecursively));

    if (hasSwitch(QStringLiteral("--verify")))
        return runVerify(window, ui, progressTimer, *backdrop);
    if (hasSwitch(QStringLiteral("--motion-export")))
        return runMotionExport(window, *backdrop);
    if (hasSwitch(QStringLiteral("--snapshot")))
        return runSnapshot(window, *backdrop);

    // Neither an exit request nor the closing of the last window ends a loop that is not running
    // yet; both still end the program.
    if (requestedExit)
        return *requestedExit;
    if (!window.isVisible())
        return 0;
    return QApplication::exec();
}
