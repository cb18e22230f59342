#ifndef DEMODOWNLOAD_H
#define DEMODOWNLOAD_H

#include <QString>

// The simulated download's percent when it is done; the launcher starts with a done one.
constexpr int finishedPercent = 100;

// The status line while a download runs up to that percent, or once it is done.
QString progressStatusText(int percent);

// The percent line, "<percent>% · DEMO".
QString percentText(int percent);

// The start/stop button's text while a download runs, and otherwise.
QString startStopText(bool downloading);

#endif // DEMODOWNLOAD_H
