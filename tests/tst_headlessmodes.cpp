#include "demowindow.h"
#include "headlessmodes.h"
#include "launcher.h"
#include "launcherprocess.h"
#include "reactions.h"
#include "ui_updater.h"
#include "vemraoskeltiralomotion.h"

#include <QtTest>

namespace {

// Ends an event loop that the exit button failed to end.
constexpr int watchdogTimeoutMs = 60000;
constexpr int motionFrameCount = 30;
constexpr QSize windowSize(960, 640);

const char allPassedReport[] = "{\n"
                               "    \"animation_changes_pixels\": true,\n"
                               "    \"custom_icon\": true,\n"
                               "    \"exclusive_radios\": true,\n"
                               "    \"five_buttons_order\": true,\n"
                               "    \"passed\": true,\n"
                               "    \"start_stop_labels\": true,\n"
                               "    \"window_drag\": true\n"
                               "}\n";

QString verificationName()
{
    return QStringLiteral("verification.json");
}

QString motionFrameName(int frame)
{
    return QStringLiteral("motion-%1.png").arg(frame, 2, 10, QLatin1Char('0'));
}

QStringList motionFrameNames(int count)
{
    QStringList names;
    for (int frame = 0; frame < count; ++frame)
        names << motionFrameName(frame);
    return names;
}

QString snapshotName(int number)
{
    return QStringLiteral("VEMRA_OSKEL_TIRALO_BRENKA_demo_ver_%1.png").arg(number);
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

QStringList entriesOf(const QString &directory)
{
    return sorted(QDir(directory).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort));
}

// The exit code of a run of the program to its end, or LauncherProcess::notFinishedNormally.
int exitCodeOf(const QStringList &arguments, const QString &workingDirectory)
{
    return LauncherProcess(arguments, workingDirectory).run();
}

// The window, its form and the demo download's state, assembled and wired as at start-up.
struct Launcher
{
    Launcher()
    {
        assembleLauncher(window, ui);
        connectReactions(window, ui, progressTimer, demoProgress);
    }

    VemraOskelTiraloMotion *backdrop()
    {
        return static_cast<VemraOskelTiraloMotion *>(window.findChild<QWidget *>(
            QStringLiteral("vemraOskelTiraloMotion"), Qt::FindChildrenRecursively));
    }

    DemoWindow window;
    Ui_Updater ui;
    QTimer progressTimer;
    int demoProgress = 100;
};

} // namespace

class TestHeadlessModes : public QObject
{
    Q_OBJECT

private slots:
    void verifyPassesAndReplacesReport();
    void failingCheckKeepsOtherResults();
    void switchPrecedence_data();
    void switchPrecedence();
    void noSwitchRunsInteractively_data();
    void noSwitchRunsInteractively();
    void exitButtonEndsEventLoop();
    void motionExport();
    void motionExportStopsAtUnwritableFrame();
    void snapshotTakesFirstFreeNumber_data();
    void snapshotTakesFirstFreeNumber();
    void unwritableDirectory_data();
    void unwritableDirectory();
    void sameMomentSamePixels();
};

void TestHeadlessModes::verifyPassesAndReplacesReport()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QFile stale(QDir(directory.path()).filePath(verificationName()));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(4096, 'x'));
    stale.close();

    QCOMPARE(exitCodeOf({QStringLiteral("--verify")}, directory.path()), 0);

    QFile report(QDir(directory.path()).filePath(verificationName()));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QCOMPARE(report.readAll(), QByteArray(allPassedReport));
}

void TestHeadlessModes::failingCheckKeepsOtherResults()
{
    Launcher launcher;
    launcher.window.setWindowIcon(QIcon());
    // Without an icon of its own a window falls back to the application's.
    QApplication::setWindowIcon(QIcon());
    QVERIFY(launcher.window.windowIcon().isNull());
    launcher.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher.window));
    VemraOskelTiraloMotion *backdrop = launcher.backdrop();
    QVERIFY(backdrop);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(directory.path()));
    const int exitCode = runVerify(launcher.window, launcher.ui, launcher.progressTimer, *backdrop);
    QDir::setCurrent(previousDirectory);

    QCOMPARE(exitCode, 2);
    QFile report(QDir(directory.path()).filePath(verificationName()));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QJsonObject expected{
        {QStringLiteral("exclusive_radios"), true},
        {QStringLiteral("start_stop_labels"), true},
        {QStringLiteral("five_buttons_order"), true},
        {QStringLiteral("window_drag"), true},
        {QStringLiteral("animation_changes_pixels"), true},
        {QStringLiteral("custom_icon"), false},
        {QStringLiteral("passed"), false},
    };
    QCOMPARE(QJsonDocument::fromJson(report.readAll()).toJson(QJsonDocument::Compact),
             QJsonDocument(expected).toJson(QJsonDocument::Compact));
}

void TestHeadlessModes::switchPrecedence_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expectedEntries");

    const QStringList report(verificationName());
    QTest::newRow("verify before snapshot") << QStringList{"--snapshot", "--verify"} << report;
    QTest::newRow("verify before motion export")
        << QStringList{"--motion-export", "--verify"} << report;
    QTest::newRow("motion export before snapshot")
        << QStringList{"--motion-export", "--snapshot"} << motionFrameNames(motionFrameCount);
}

void TestHeadlessModes::switchPrecedence()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expectedEntries);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QCOMPARE(exitCodeOf(arguments, directory.path()), 0);
    QCOMPARE(entriesOf(directory.path()), sorted(expectedEntries));
}

void TestHeadlessModes::noSwitchRunsInteractively_data()
{
    QTest::addColumn<QString>("argument");

    QTest::newRow("other letter case") << QStringLiteral("--Verify");
    QTest::newRow("one dash") << QStringLiteral("-verify");
    QTest::newRow("value attached") << QStringLiteral("--verify=1");
}

void TestHeadlessModes::noSwitchRunsInteractively()
{
    QFETCH(QString, argument);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(LauncherProcess({argument}, directory.path()).keepsRunning());
    QCOMPARE(entriesOf(directory.path()), QStringList());
}

void TestHeadlessModes::exitButtonEndsEventLoop()
{
    Launcher launcher;
    launcher.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher.window));

    // A code no quit gives.
    constexpr int hungLoop = 99;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(hungLoop); });
    watchdog.start(watchdogTimeoutMs);
    QTimer::singleShot(0, launcher.ui.btnExit, &QPushButton::click);

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!launcher.window.isVisible());
}

void TestHeadlessModes::motionExport()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QCOMPARE(exitCodeOf({QStringLiteral("--motion-export")}, directory.path()), 0);

    const QStringList frames = motionFrameNames(motionFrameCount);
    QCOMPARE(entriesOf(directory.path()), frames);
    for (const QString &frame : frames)
        QCOMPARE(QImage(QDir(directory.path()).filePath(frame)).size(), windowSize);
    const QImage atStart(QDir(directory.path()).filePath(motionFrameName(0)));
    const QImage after1400Ms(QDir(directory.path()).filePath(motionFrameName(14)));
    QVERIFY(atStart != after1400Ms);
}

void TestHeadlessModes::motionExportStopsAtUnwritableFrame()
{
    const int blockedFrame = 5;
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(QDir(directory.path()).mkdir(motionFrameName(blockedFrame)));

    QCOMPARE(exitCodeOf({QStringLiteral("--motion-export")}, directory.path()), 3);

    QCOMPARE(entriesOf(directory.path()), motionFrameNames(blockedFrame + 1));
    QVERIFY(QFileInfo(QDir(directory.path()).filePath(motionFrameName(blockedFrame))).isDir());
}

void TestHeadlessModes::snapshotTakesFirstFreeNumber_data()
{
    QTest::addColumn<QList<int>>("takenByFiles");
    QTest::addColumn<QList<int>>("takenByDirectories");
    QTest::addColumn<int>("expectedNumber");

    QTest::newRow("none taken") << QList<int>() << QList<int>() << 1;
    QTest::newRow("1 and 2 taken") << QList<int>{1, 2} << QList<int>() << 3;
    QTest::newRow("gap after 1") << QList<int>{1, 3} << QList<int>() << 2;
    QTest::newRow("directory takes 1") << QList<int>() << QList<int>{1} << 2;
}

void TestHeadlessModes::snapshotTakesFirstFreeNumber()
{
    QFETCH(QList<int>, takenByFiles);
    QFETCH(QList<int>, takenByDirectories);
    QFETCH(int, expectedNumber);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QStringList expectedEntries(snapshotName(expectedNumber));
    for (int number : takenByFiles) {
        QFile taken(QDir(directory.path()).filePath(snapshotName(number)));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write(snapshotName(number).toUtf8());
        expectedEntries << snapshotName(number);
    }
    for (int number : takenByDirectories) {
        QVERIFY(QDir(directory.path()).mkdir(snapshotName(number)));
        expectedEntries << snapshotName(number);
    }

    QCOMPARE(exitCodeOf({QStringLiteral("--snapshot")}, directory.path()), 0);

    QCOMPARE(entriesOf(directory.path()), sorted(expectedEntries));
    QCOMPARE(QImage(QDir(directory.path()).filePath(snapshotName(expectedNumber))).size(),
             windowSize);
    for (int number : takenByFiles) {
        QFile taken(QDir(directory.path()).filePath(snapshotName(number)));
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), snapshotName(number).toUtf8());
    }
}

void TestHeadlessModes::unwritableDirectory_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("expectedExitCode");

    QTest::newRow("snapshot not saved") << QStringLiteral("--snapshot") << 1;
    QTest::newRow("verify decided by its checks") << QStringLiteral("--verify") << 0;
}

// Only an unprivileged user is stopped by a read-only directory.
void TestHeadlessModes::unwritableDirectory()
{
    QFETCH(QString, mode);
    QFETCH(int, expectedExitCode);

    if (const char *reason = LauncherProcess::whyNoUnprivilegedRun())
        QSKIP(reason);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(makeReadOnlyForOthers(directory.path()));
    LauncherProcess launcher({mode}, directory.path());
    launcher.runUnprivileged();

    QCOMPARE(launcher.run(), expectedExitCode);
    QCOMPARE(entriesOf(directory.path()), QStringList());
}

void TestHeadlessModes::sameMomentSamePixels()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const LauncherProcess snapshot({QStringLiteral("--snapshot")}, directory.path());
    QCOMPARE(snapshot.run(), 0);
    QCOMPARE(snapshot.run(), 0);

    const QImage first(QDir(directory.path()).filePath(snapshotName(1)));
    QVERIFY(!first.isNull());
    QCOMPARE(QImage(QDir(directory.path()).filePath(snapshotName(2))), first);
}

QTEST_MAIN(TestHeadlessModes)
#include "tst_headlessmodes.moc"
