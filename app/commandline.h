#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QString>

// Whether the switch stands among the program's arguments, exactly and in the same case.
bool hasSwitch(const QString &name);

#endif // COMMANDLINE_H
