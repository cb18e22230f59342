/*
 * Maps the simulated download's percent or running state to the launcher's display texts.
 */
#include "demodownload.h"

QString progressStatusText(int percent)
{
    // Any percent at or past finishedPercent, for example 100 or 101, reads as done.
    return percent >= finishedPercent ? QStringLiteral("Sẵn sàng vào game")
                                      : QStringLiteral("Đang tải dữ liệu minh họa…");
}

QString percentText(int percent)
{
    return QStringLiteral("%1% · DEMO").arg(percent);
}

QString startStopText(bool downloading)
{
    return downloading ? QStringLiteral("Dừng Lại") : QStringLiteral("Chạy Lại");
}
