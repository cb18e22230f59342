/*
 * Starts the launcher: builds and wires the window, then takes its exit code from mode selection.
 * The window, form, timer and progress value live on main's stack because the connected reactions
 * refer to them.
 */
#include "demodownload.h"
#include "demowindow.h"
#include "launcher.h"
#include "modeselection.h"
#include "reactions.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Must be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling, true);
    QApplication app(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/data/Res/UI_ORVANTHELIS_NET/TAHOMABD.TTF"));

    DemoWindow window;
    Ui_Updater ui;
    assembleLauncher(window, ui);

    QTimer progressTimer;
    int demoProgress = finishedPercent;
    connectReactions(window, ui, progressTimer, demoProgress);

    return showAndSelectMode(window, ui, progressTimer);
}
