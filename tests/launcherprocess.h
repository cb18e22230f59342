#ifndef LAUNCHERPROCESS_H
#define LAUNCHERPROCESS_H

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

class QProcess;

// The built program started as a process, for the tests whose contract is its files and exit
// codes. The program is quiet: a run that prints anything but notices about the machine itself
// counts as a failed run, and what it printed is shown as a warning.
class LauncherProcess
{
public:
    // What run() gives for a program that crashed or never started.
    static constexpr int notFinishedNormally = -1;
    // What run() gives for a program that printed something.
    static constexpr int printedToConsole = -2;

    LauncherProcess(const QStringList &arguments, const QString &workingDirectory);

    // Each assignment is "NAME=value"; the value may be empty.
    void addEnvironment(const QStringList &assignments);
    // Starts the program through another one that then runs it, such as {"unshare", "-n"}.
    void runThrough(const QStringList &command);
    // Runs the program as "nobody", which cannot reach the test's X server and draws
    // offscreen instead. Only where whyNoUnprivilegedRun() gives no reason.
    void runUnprivileged();

    // Runs the program to its end, however long that takes: its exit code, notFinishedNormally or
    // printedToConsole. A hung program meets the test's own time limit.
    int run() const;
    // Starts the program for a test that follows its run and ends it, or waits for its end.
    void start(QProcess &process) const;
    // Whether the started program has ended; tells Qt to look, since a QProcess learns of the end
    // only in an event loop or a wait of its own.
    static bool hasEnded(QProcess &process);
    // Whether the ended program printed nothing but notices about the machine; shows the rest.
    static bool printedNothing(QProcess &process);

    // Why the program cannot run as an unprivileged user here, or nullptr when it can.
    static const char *whyNoUnprivilegedRun();

private:
    QStringList arguments;
    QString workingDirectory;
    QStringList wrapperCommand;
    QProcessEnvironment environment;
};

// A run of the program to its end on a thread of its own, so that a long mode runs beside a
// test's other functions.
class BackgroundRun : public QThread
{
public:
    explicit BackgroundRun(const LauncherProcess &launcher);
    ~BackgroundRun() override;

    // Waits for the run: what LauncherProcess::run() gives.
    int exitCode();

protected:
    void run() override;

private:
    const LauncherProcess launcher;
    int result = LauncherProcess::notFinishedNormally;
};

// Lets everyone read and search the directory and only its owner write there, so that an
// unprivileged run finds it read-only.
bool makeReadOnlyForOthers(const QString &directory);

#endif // LAUNCHERPROCESS_H
