#ifndef REACTIONS_H
#define REACTIONS_H

#include <QString>

class DemoWindow;
class QTimer;
class Ui_Updater;

// Wires the demo download, the bottom buttons, the window buttons and the news links.
// The reactions keep references to all four arguments, which must outlive the window's events.
void connectReactions(DemoWindow &window, Ui_Updater &ui, QTimer &progressTimer, int &demoProgress);

#endif // REACTIONS_H
