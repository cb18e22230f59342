#ifndef LOOPWATCHDOG_H
#define LOOPWATCHDOG_H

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
        timer.start(timeoutMs);
    }

private:
    // Generous, for sanitizer builds and slow machines; only a hung loop waits this long.
    static constexpr int timeoutMs = 60000;
    QTimer timer;
};

#endif // LOOPWATCHDOG_H
