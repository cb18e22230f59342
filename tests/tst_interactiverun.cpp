#include "conditiontimeout.h"
#include "launcherprocess.h"
#include "switchnearmisses.h"
#include "ui_updater.h"

#include <QLayout>
#include <QMainWindow>
#include <QProcess>
#include <QtTest>

namespace {

const QString screenSize = QStringLiteral("1280x1024x24");

// An X server of the test's own, so that no other window lies over the program's where the
// pointer clicks.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        server.setStandardErrorFile(QProcess::nullDevice());
        // Without "-noreset" the server starts afresh whenever its last client leaves, as each
        // xdotool call does, and turns away a program that connects just then.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                      QStringLiteral("-screen"), QStringLiteral("0"), screenSize,
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // Once it accepts clients, the server writes the number of the display it took.
        while (!server.canReadLine() && server.waitForReadyRead(conditionTimeoutMs)) { }
        if (server.canReadLine())
            name = QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());
    }

    ~PrivateDisplay()
    {
        server.terminate();
        server.waitForFinished(-1);
    }

    // Empty when the server did not come up.
    QString name;

private:
    QProcess server;
};

// The program's run, ended with the test function whatever its outcome.
struct ProgramRun
{
    ~ProgramRun()
    {
        process.kill();
        process.waitForFinished(-1);
    }

    QProcess process;
};

// The form's window, to tell where its widgets are.
struct Form
{
    Form()
    {
        ui.setupUi(&window);
        window.layout()->activate();
    }

    QMainWindow window;
    Ui_Updater ui;
};

} // namespace

// The program as a user starts it, without a switch: its window stays shown until it is closed,
// and closing it ends the program.
class TestInteractiveRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runsUntilWindowClosed_data();
    void runsUntilWindowClosed();

private:
    LauncherProcess onDisplay(const QStringList &arguments, const QString &directory) const;
    // Moves the pointer and clicks through the X server, as a user's mouse does; gives what the
    // tool printed.
    QString xdotool(const QStringList &arguments) const;
    QStringList shownWindows(const QProcess &process) const;
    QRect geometryOf(const QString &window) const;

    PrivateDisplay display;
};

void TestInteractiveRun::initTestCase()
{
    QVERIFY2(!display.name.isEmpty(), "Xvfb did not start");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "Needs xdotool");
}

void TestInteractiveRun::runsUntilWindowClosed_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no argument") << QStringList();
    QTest::newRow("near misses of every switch") << nearMissesOfEverySwitch();
}

void TestInteractiveRun::runsUntilWindowClosed()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const Form form;

    ProgramRun run;
    QProcess &program = run.process;
    onDisplay(arguments, directory.path()).start(program);
    QStringList windows;
    QTRY_VERIFY_WITH_TIMEOUT(LauncherProcess::hasEnded(program)
                                 || !(windows = shownWindows(program)).isEmpty(),
                             conditionTimeoutMs);
    if (windows.isEmpty()) {
        QFAIL(
            qPrintable(QStringLiteral("The program ended before it showed its window, with %1: %2")
                           .arg(program.exitStatus() == QProcess::NormalExit
                                    ? QString::number(program.exitCode())
                                    : QStringLiteral("a crash"),
                                QString::fromLocal8Bit(program.readAll()))));
    }
    QCOMPARE(windows.size(), 1);
    const QString window = windows.first();
    const QRect shownAt = geometryOf(window);
    QCOMPARE(shownAt.size(), form.window.size());
    const QStringList screen = xdotool({QStringLiteral("getdisplaygeometry")}).split(' ');
    QVERIFY(QRect(0, 0, screen.value(0).toInt(), screen.value(1).toInt()).contains(shownAt));

    // A headless run started now goes through a start-up and a settle phase of its own and
    // then saves a picture: by its end, the program has long been past its settle phase too.
    QTemporaryDir referenceDirectory;
    QVERIFY(referenceDirectory.isValid());
    QCOMPARE(onDisplay({QStringLiteral("--snapshot")}, referenceDirectory.path()).run(), 0);

    QVERIFY2(!LauncherProcess::hasEnded(program), "The program ended on its own");
    QCOMPARE(shownWindows(program), windows);
    QCOMPARE(geometryOf(window), shownAt);

    const QPoint exitButton =
        form.ui.btnExit->mapTo(&form.window, form.ui.btnExit->rect().center());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
             QString::number(exitButton.x()), QString::number(exitButton.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY2(program.waitForFinished(conditionTimeoutMs),
             "The program runs on after its exit button was clicked");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(LauncherProcess::printedNothing(program));
    QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

LauncherProcess TestInteractiveRun::onDisplay(const QStringList &arguments,
                                              const QString &directory) const
{
    LauncherProcess launcher(arguments, directory);
    launcher.addEnvironment({QStringLiteral("DISPLAY=") + display.name});
    return launcher;
}

QString TestInteractiveRun::xdotool(const QStringList &arguments) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(-1);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The program's windows that are mapped and not hidden by an unmapped parent.
QStringList TestInteractiveRun::shownWindows(const QProcess &process) const
{
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(process.processId())});
    return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
}

QRect TestInteractiveRun::geometryOf(const QString &window) const
{
    QMap<QString, int> values;
    for (const QString &line :
         xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
             .split(QLatin1Char('\n'))) {
        values.insert(line.section(QLatin1Char('='), 0, 0),
                      line.section(QLatin1Char('='), 1).toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QTEST_MAIN(TestInteractiveRun)
#include "tst_interactiverun.moc"
