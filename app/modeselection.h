#ifndef MODESELECTION_H
#define MODESELECTION_H

class DemoWindow;
class QTimer;
class Ui_Updater;

// Shows the assembled, wired window and lets it settle, then runs the headless mode that the
// command line asks for, or else the application's event loop until the window is closed or the
// review ends it. Gives the program's exit code.
int showAndSelectMode(DemoWindow &window, Ui_Updater &ui, const QTimer &progressTimer);

#endif // MODESELECTION_H
