/*
 * Builds and runs the program under test as a child process. The constructor captures the
 * environment, addEnvironment and runThrough adjust it, and start joins the wrapper, the
 * executable and its arguments into one command. run waits with no limit, then turns a crash or
 * any console output other than machine notices into its own negative codes. BackgroundRun runs a
 * copy of a LauncherProcess on a thread and waits for it before returning the code or being
 * destroyed.
 */
#include "launcherprocess.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// What Qt says about the machine rather than the program: a session without a runtime
// directory, as root under CI.
const char *const machineNotices[] = {
    "QStandardPaths: XDG_RUNTIME_DIR not set",
};

// Searches the PATH on each call; an empty result means setpriv is not there.
QString setprivPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("setpriv"));
}

bool isMachineNotice(const QByteArray &line)
{
    // A prefix match, so a notice followed by more text still counts.
    for (const char *notice : machineNotices) {
        if (line.startsWith(notice))
            return true;
    }
    return false;
}

} // namespace

// The environment is read here, on the test's own thread, where the tests also change it.
LauncherProcess::LauncherProcess(const QStringList &arguments, const QString &workingDirectory)
    : arguments(arguments)
    , workingDirectory(workingDirectory)
    , environment(QProcessEnvironment::systemEnvironment())
{
    // A review's output place set where the tests run must not redirect the program's files.
    environment.remove(QStringLiteral("QZDOCS_REVIEW_OUTPUT"));
}

void LauncherProcess::addEnvironment(const QStringList &assignments)
{
    for (const QString &assignment : assignments) {
        // Splits at the first '=', so a value may itself contain '='; inserting replaces any value
        // already set for the name.
        const int equals = assignment.indexOf(QLatin1Char('='));
        environment.insert(assignment.left(equals), assignment.mid(equals + 1));
    }
}

void LauncherProcess::runThrough(const QStringList &command)
{
    // Replaces any earlier wrapper; start puts it in front of the executable.
    wrapperCommand = command;
}

void LauncherProcess::runUnprivileged()
{
    // Switches the real and effective user and group to nobody and nogroup and drops the
    // supplementary groups.
    runThrough({setprivPath(), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                QStringLiteral("--clear-groups")});
    addEnvironment({QStringLiteral("QT_QPA_PLATFORM=offscreen")});
}

int LauncherProcess::run() const
{
    QProcess process;
    start(process);
    // A program that failed to start also makes the wait return false.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return notFinishedNormally;
    // Output is checked only after a normal end, and any printed line overrides the exit code.
    return printedNothing(process) ? process.exitCode() : printedToConsole;
}

bool LauncherProcess::hasEnded(QProcess &process)
{
    // A zero wait lets QProcess notice an end that it has not yet processed.
    return process.state() == QProcess::NotRunning || process.waitForFinished(0);
}

bool LauncherProcess::printedNothing(QProcess &process)
{
    QByteArrayList printed;
    // Reads all the merged output at once and drops blank lines, including the empty piece after a
    // final newline.
    for (const QByteArray &line : process.readAll().split('\n')) {
        if (!line.isEmpty() && !isMachineNotice(line))
            printed << line;
    }
    if (printed.isEmpty())
        return true;
    qWarning("The program printed:\n%s", printed.join('\n').constData());
    return false;
}

const char *LauncherProcess::whyNoUnprivilegedRun()
{
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        return "Needs root to run the program as an unprivileged user";
    if (setprivPath().isEmpty())
        return "Needs setpriv to run the program as an unprivileged user";
    return nullptr;
#else
    return "Needs Unix users";
#endif
}

void LauncherProcess::start(QProcess &process) const
{
    // A wrapper, when set, becomes the program and the executable one of its arguments: setpriv
    // and its switches, then the launcher, then its arguments.
    const QStringList command =
        wrapperCommand + QStringList(QStringLiteral(LAUNCHER_EXECUTABLE)) + arguments;

    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    process.setWorkingDirectory(workingDirectory);
    process.setProcessEnvironment(environment);
    // Merges stderr into stdout so that printedNothing sees both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
}

BackgroundRun::BackgroundRun(const LauncherProcess &launcher)
    : launcher(launcher)
{ }

BackgroundRun::~BackgroundRun()
{
    // Waiting here keeps the thread from being destroyed while the run is still going.
    wait();
}

int BackgroundRun::exitCode()
{
    wait();
    return result;
}

void BackgroundRun::run()
{
    result = launcher.run();
}

bool makeReadOnlyForOthers(const QString &directory)
{
    // Owner read, write and search; group and others read and search only, which is mode 0755.
    return QFile::setPermissions(directory,
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                     | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                     | QFile::ExeOther);
}
