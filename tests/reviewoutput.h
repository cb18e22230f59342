#ifndef REVIEWOUTPUT_H
#define REVIEWOUTPUT_H

#include <QFile>
#include <QTemporaryDir>

// Points the reviews made in this process at the directory; false when it could not be made.
inline bool reviewInto(const QTemporaryDir &directory)
{
    qputenv("QZDOCS_REVIEW_OUTPUT", QFile::encodeName(directory.path()));
    return directory.isValid();
}

#endif // REVIEWOUTPUT_H
