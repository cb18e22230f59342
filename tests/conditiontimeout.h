#ifndef CONDITIONTIMEOUT_H
#define CONDITIONTIMEOUT_H

// How long a test waits for something that comes soon, such as a window's exposure, a page's
// load or a timer's tick: far beyond what a slow, loaded machine needs, so that only a fault meets
// it.
constexpr int conditionTimeoutMs = 60000;

#endif // CONDITIONTIMEOUT_H
