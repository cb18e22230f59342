#ifndef EXITREQUEST_H
#define EXITREQUEST_H

#include <QCoreApplication>
#include <QTimer>

// Forgets an exit requested while the application's event loop did not run. Qt keeps such a
// request, and every event loop started later would end at once; the application's own loop
// forgets it as it starts and as it ends.
inline void forgetExitRequest()
{
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

#endif // EXITREQUEST_H
