#ifndef CURRENTDIRECTORY_H
#define CURRENTDIRECTORY_H

#include <QDir>
#include <QString>

// Makes a directory the current one for as long as it lives, as a mode's working directory.
class CurrentDirectory
{
public:
    explicit CurrentDirectory(const QString &path)
        : previous(QDir::currentPath())
        , entered(QDir::setCurrent(path))
    { }
    ~CurrentDirectory() { QDir::setCurrent(previous); }

    bool isEntered() const { return entered; }

private:
    const QString previous;
    const bool entered;
};

#endif // CURRENTDIRECTORY_H
