#include "modeselection.h"

#include "commandline.h"
#include "demowindow.h"
#include "headlessmodes.h"
#include "vemraoskeltiralomotion.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <limits>
#include <optional>

namespace {

constexpr int settleTimeMs = 250;
// What the settle loop gives when its time is up; an exit request gives its own code.
constexpr int settled = std::numeric_limits<int>::min();

// Lets the window lay itself out and paint, the news page load and, in review mode, the review
// come to life before a mode looks at the window. An exit that is requested meanwhile ends this
// loop, not the application's, which has yet to start: its code is given back.
std::optional<int> settle()
{
    QEventLoop settleLoop;
    QTimer::singleShot(settleTimeMs, &settleLoop, [&settleLoop] {
        // An exit requested earlier in the same round of events keeps its code.
        if (settleLoop.isRunning())
            settleLoop.exit(settled);
    });
    const int result = settleLoop.exec();
    if (result == settled)
        return std::nullopt;
    return result;
}

} // namespace

int showAndSelectMode(DemoWindow &window, Ui_Updater &ui, const QTimer &progressTimer)
{
    window.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const std::optional<int> requestedExit = settle();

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
