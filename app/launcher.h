#ifndef LAUNCHER_H
#define LAUNCHER_H

#include "ui_updater.h"

class DemoWindow;

// Builds the form into the window and gives it its backdrop, news, icon, title and the
// display of a finished download. The window stays hidden and unwired.
void assembleLauncher(DemoWindow &window, Ui_Updater &ui);

#endif // LAUNCHER_H
