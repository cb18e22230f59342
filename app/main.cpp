#include "commandline.h"
#include "demodownload.h"
#include "demowindow.h"
#include "headlessmodes.h"
#include "launcher.h"
#include "reactions.h"
#include "vemraoskeltiralomotion.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QTimer>

namespace {

constexpr int settleTimeMs = 250;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling, true);
    QApplication app(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/data/Res/UI_ORVANTHELIS_NET/TAHOMABD.TTF"));

    DemoWindow window;
    Ui_Updater ui;
    assembleLauncher(window, ui);

    QTimer progressTimer;
    int demoProgress = finishedPercent;
    connectReactions(window, ui, progressTimer, demoProgress);

    window.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Lets the window lay itself out and paint, the news page load and, in review mode, the
    // review come to life before a mode looks at the window.
    QEventLoop settleLoop;
    QTimer::singleShot(settleTimeMs, &settleLoop, &QEventLoop::quit);
    settleLoop.exec();

    auto *backdrop = static_cast<VemraOskelTiraloMotion *>(
        window.findChild<QWidget *>(backdropObjectName(), Qt::FindChildrenRecursively));

    if (hasSwitch(QStringLiteral("--verify")))
        return runVerify(window, ui, progressTimer, *backdrop);
    if (hasSwitch(QStringLiteral("--motion-export")))
        return runMotionExport(window, *backdrop);
    if (hasSwitch(QStringLiteral("--snapshot")))
        return runSnapshot(window, *backdrop);
    return QApplication::exec();
}
