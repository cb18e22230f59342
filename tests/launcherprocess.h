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
    // Whether the program is still running, and has printed nothing, once the reference, started
    // after it, has run to its end with exit code 0; it is killed then.
    bool keepsRunningWhile(const LauncherProcess &reference) const;

    // Why the program cannot run as an unprivileged user here, or nullptr when it can.
    static const char *whyNoUnprivilegedRun();

private:
    void start(QProcess &process) const;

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
