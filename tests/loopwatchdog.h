#ifndef LOOPWATCHDOG_H
#define LOOPWATCHDOG_H

#include "conditiontimeout.h"

#include <QCoreApplication>
#include <QTimer>

// Ends the application's event loop with a code of its own, should nothing else end it.
class LoopWatchdog
{
public:
    // A code that the program never asks for.
    static constexpr int hungLoop = 99;

    LoopWatchdog()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] { QCoreApplication::exit(hungLoop); });
        timer.start(conditionTimeoutMs);
    }

private:
    QTimer timer;
};

#endif // LOOPWATCHDOG_H
