/*
 * Tests the program's headless switches --verify, --snapshot and --motion-export in two ways: by
 * running the program as a separate process in a temporary directory, and by calling the mode
 * functions on an in-process WiredLauncher while that directory is the current one. Each test
 * checks the exit code and also the exact set of directory entries left behind, so a stray or
 * partial file makes it fail. The full motion export is started in the background by initTestCase
 * and is only read back by motionExport, the last slot, so its seconds of work overlap the other
 * tests. The exit codes expected are 0 for success, 1 for a snapshot not saved, 2 for a failed
 * verify check and 3 for a motion frame not saved.
 */
#include "currentdirectory.h"
#include "headlessmodes.h"
#include "launcherprocess.h"
#include "loopwatchdog.h"
#include "wiredlauncher.h"

#include <QtTest>

namespace {

// The number of frames a complete motion export writes, motion-00.png through motion-29.png.
constexpr int motionFrameCount = 30;
// Every saved picture, snapshot or motion frame, is expected at exactly this size.
constexpr QSize windowSize(960, 640);

// Compared byte for byte with the report the program writes, so the sorted key order, the
// four-space indentation and the final newline all count; this is the layout of QJsonDocument's
// indented output.
const char allPassedReport[] = "{\n"
                               "    \"animation_changes_pixels\": true,\n"
                               "    \"custom_icon\": true,\n"
                               "    \"exclusive_radios\": true,\n"
                               "    \"five_buttons_order\": true,\n"
                               "    \"passed\": true,\n"
                               "    \"start_stop_labels\": true,\n"
                               "    \"window_drag\": true\n"
                               "}\n";

// Every check named in the report except "passed"; verifyReportsEachCheck builds its expected
// report from this list, so a check that is missing here makes every row of that test fail.
const char *const verifyChecks[] = {"exclusive_radios",         "start_stop_labels",
                                    "five_buttons_order",       "window_drag",
                                    "animation_changes_pixels", "custom_icon"};

QString verificationName()
{
    return QStringLiteral("verification.json");
}

// The frame number is padded to two digits, so frame 2 gives "motion-02.png" and frame 14 gives
// "motion-14.png"; with this padding, sorted order equals frame order, which the comparisons with
// entriesOf rely on.
QString motionFrameName(int frame)
{
    return QStringLiteral("motion-%1.png").arg(frame, 2, 10, QLatin1Char('0'));
}

// Names for frames 0 to count - 1 in frame order; a count of 0 gives an empty list.
QStringList motionFrameNames(int count)
{
    QStringList names;
    for (int frame = 0; frame < count; ++frame)
        names << motionFrameName(frame);
    return names;
}

// Not padded; the tests number snapshots from 1, so the first one ends in "_1.png".
QString snapshotName(int number)
{
    return QStringLiteral("VEMRA_OSKEL_TIRALO_BRENKA_demo_ver_%1.png").arg(number);
}

// Takes its list by value, so the caller's list is left unsorted; both sides of each entry
// comparison go through here and get the same ordering.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Hidden and system entries are listed too, leaving out only "." and "..", so an exact comparison
// also catches hidden leftovers; sorting is left to sorted() so that the expected list and this
// one are ordered by the same rule.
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

// Spoils the assembled, shown launcher in one way.
using Breakage = void (*)(WiredLauncher &);

// Runs a mode on the assembled, shown launcher: its exit code.
using Mode = int (*)(WiredLauncher &);

// This and exportMotion adapt the mode functions to the Mode signature, so that rows of
// framesShowTheirMoments_data can hold them as plain function pointers.
int takeSnapshot(WiredLauncher &launcher)
{
    // Dereferences the backdrop, so callers must first check that launcher.backdrop() is not null,
    // as framesShowTheirMoments does.
    return runSnapshot(launcher.window, *launcher.backdrop());
}

int exportMotion(WiredLauncher &launcher)
{
    return runMotionExport(launcher.window, *launcher.backdrop());
}

// The window as it looks with the backdrop frozen at that moment, in the format of a saved frame.
QImage windowAt(WiredLauncher &launcher, int timeMs)
{
    VemraOskelTiraloMotion *backdrop = launcher.backdrop();
    // Pins the backdrop's animation to the given moment and leaves it pinned there; each later
    // call overrides the moment.
    backdrop->fixedTimeMs = timeMs;
    backdrop->update();
    // Lets the update scheduled on the line before run before the window is grabbed.
    QCoreApplication::processEvents();
    // Converting to ARGB32 matches the conversion applied to the loaded file in
    // framesShowTheirMoments, so the comparison sees pixels and not a difference of formats.
    return launcher.window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Lets the function-pointer types travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Breakage)
Q_DECLARE_METATYPE(Mode)

class TestHeadlessModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void verifyPassesAndReplacesReport();
    void verifyReportsEachCheck_data();
    void verifyReportsEachCheck();
    void switchPrecedence_data();
    void switchPrecedence();
    void exitButtonEndsEventLoop();
    void motionExportStopsAtUnwritableFrame();
    void framesShowTheirMoments_data();
    void framesShowTheirMoments();
    void snapshotTakesFirstFreeNumber_data();
    void snapshotTakesFirstFreeNumber();
    void unwritableDirectory_data();
    void unwritableDirectory();
    void sameMomentSamePixels();
    void motionExport();

private:
    // The whole motion export takes seconds; it starts with the test case and is checked last.
    QTemporaryDir motionDirectory;
    // Declared after motionDirectory, so it is initialised after it and the directory's path
    // already exists when the LauncherProcess is built; swapping the two members would break this.
    BackgroundRun motionExportRun{
        LauncherProcess({QStringLiteral("--motion-export")}, motionDirectory.path())};
};

void TestHeadlessModes::initTestCase()
{
    QVERIFY(motionDirectory.isValid());
    // Started only after the directory has been checked as valid; motionExport reads the result at
    // the end.
    motionExportRun.start();
}

void TestHeadlessModes::verifyPassesAndReplacesReport()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QFile stale(QDir(directory.path()).filePath(verificationName()));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // 4096 bytes is longer than the report, so if the program wrote its report without truncating
    // the old file, trailing 'x' bytes would remain and the byte comparison below would fail.
    stale.write(QByteArray(4096, 'x'));
    stale.close();

    QCOMPARE(exitCodeOf({QStringLiteral("--verify")}, directory.path()), 0);

    QFile report(QDir(directory.path()).filePath(verificationName()));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QCOMPARE(report.readAll(), QByteArray(allPassedReport));
}

void TestHeadlessModes::verifyReportsEachCheck_data()
{
    QTest::addColumn<Breakage>("breakage");
    // The one check that the breakage has to fail; empty when all of them have to pass.
    QTest::addColumn<QString>("failingCheck");

    QTest::newRow("nothing broken") << Breakage([](WiredLauncher &) {}) << QString();
    QTest::newRow("radio buttons not exclusive") << Breakage([](WiredLauncher &launcher) {
        // Both radio buttons are made non-exclusive, so each can be checked together with the
        // other.
        launcher.ui.rbtnResolution1024->setAutoExclusive(false);
        launcher.ui.rbtnResolution800->setAutoExclusive(false);
    }) << QStringLiteral("exclusive_radios");
    QTest::newRow("start/stop button without its reaction")
        << Breakage([](WiredLauncher &launcher) {
               // Null receiver and slot disconnect every connection made to the button's clicked
               // signal, so clicking no longer changes its label.
               QObject::disconnect(launcher.ui.btnStartStop, &QAbstractButton::clicked, nullptr,
                                   nullptr);
           })
        << QStringLiteral("start_stop_labels");
    // Each neighbour's left edge one pixel right of the other's last column.
    QTest::newRow("bottom buttons touching") << Breakage([](WiredLauncher &launcher) {
        // geometry().right() is the last column, left plus width minus one: a button at x 100 that
        // is 80 wide has right() 179, so its neighbour moves to 180. Touching without overlap
        // still counts as correct order, so this row expects every check to pass.
        launcher.ui.btnBatAuto->move(launcher.ui.btnOpenAutoPK->geometry().right() + 1,
                                     launcher.ui.btnBatAuto->y());
        launcher.ui.btnStartStop->move(launcher.ui.btnOpenConfigDlg->geometry().right() + 1,
                                       launcher.ui.btnStartStop->y());
    }) << QString();
    QTest::newRow("last bottom buttons overlapping by a pixel")
        << Breakage([](WiredLauncher &launcher) {
               // Moved onto the last column itself, so for the example above both buttons cover
               // column 179, and that single shared column fails the order check.
               launcher.ui.btnStartStop->move(launcher.ui.btnOpenConfigDlg->geometry().right(),
                                              launcher.ui.btnStartStop->y());
           })
        << QStringLiteral("five_buttons_order");
    QTest::newRow("first bottom buttons swapped") << Breakage([](WiredLauncher &launcher) {
        // Swaps the positions of the first two buttons, leaving the set of positions unchanged.
        const QPoint autoPK = launcher.ui.btnOpenAutoPK->pos();
        launcher.ui.btnOpenAutoPK->move(launcher.ui.btnBatAuto->pos());
        launcher.ui.btnBatAuto->move(autoPK);
    }) << QStringLiteral("five_buttons_order");
    QTest::newRow("window without its drag filter") << Breakage([](WiredLauncher &launcher) {
        // The window is installed as an application-wide event filter, and the window_drag check
        // relies on that filter.
        QCoreApplication::instance()->removeEventFilter(&launcher.window);
    }) << QStringLiteral("window_drag");
    QTest::newRow("backdrop hidden")
        << Breakage([](WiredLauncher &launcher) { launcher.backdrop()->hide(); })
        << QStringLiteral("animation_changes_pixels");
    QTest::newRow("no icon") << Breakage([](WiredLauncher &launcher) {
        launcher.window.setWindowIcon(QIcon());
        // Without an icon of its own a window falls back to the application's.
        QApplication::setWindowIcon(QIcon());
    }) << QStringLiteral("custom_icon");
}

// Every check runs whatever the others found, and only the broken one reports false.
void TestHeadlessModes::verifyReportsEachCheck()
{
    QFETCH(Breakage, breakage);
    QFETCH(QString, failingCheck);

    WiredLauncher launcher;
    QVERIFY(launcher.show());
    VemraOskelTiraloMotion *backdrop = launcher.backdrop();
    QVERIFY(backdrop);
    // Applied after show(), so the breakage spoils the shown window and is not undone by anything
    // that showing it sets up.
    breakage(launcher);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    int exitCode = -1;
    {
        // runVerify writes verification.json into the current directory, so the temporary
        // directory is entered only around the call, inside a block of its own.
        const CurrentDirectory current(directory.path());
        QVERIFY(current.isEntered());
        exitCode = runVerify(launcher.window, launcher.ui, launcher.progressTimer, *backdrop);
    }

    QJsonObject expected;
    // Each check is expected true except the one named by failingCheck: for "window_drag" that key
    // is false, the other five are true and "passed" is false. An empty failingCheck makes
    // everything true.
    for (const char *check : verifyChecks)
        expected.insert(QLatin1String(check), failingCheck != QLatin1String(check));
    expected.insert(QStringLiteral("passed"), failingCheck.isEmpty());
    QFile report(QDir(directory.path()).filePath(verificationName()));
    QVERIFY(report.open(QIODevice::ReadOnly));
    // Both sides are re-serialised compactly, so only keys and values are compared here, not
    // layout; the layout is covered by verifyPassesAndReplacesReport.
    QCOMPARE(QJsonDocument::fromJson(report.readAll()).toJson(QJsonDocument::Compact),
             QJsonDocument(expected).toJson(QJsonDocument::Compact));
    // Any single failing check gives exit code 2.
    QCOMPARE(exitCode, failingCheck.isEmpty() ? 0 : 2);
}

void TestHeadlessModes::switchPrecedence_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("expectedExitCode");
    QTest::addColumn<QStringList>("expectedEntries");

    // Every run finds a directory where the first motion frame would go: a motion export ends
    // at once with 3 and writes nothing, where a snapshot would have been saved. Each winner
    // stands last on its command line.
    const QString blockedFrame = motionFrameName(0);
    QTest::newRow("verify before motion export and snapshot")
        << QStringList{"--snapshot", "--motion-export", "--verify"} << 0
        << QStringList{blockedFrame, verificationName()};
    // Without --verify, --motion-export wins over --snapshot even though it comes first on the
    // command line; it ends with 3, and the directory holds only the blocking directory, with no
    // snapshot file.
    QTest::newRow("motion export before snapshot")
        << QStringList{"--snapshot", "--motion-export"} << 3 << QStringList(blockedFrame);
}

void TestHeadlessModes::switchPrecedence()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, expectedExitCode);
    QFETCH(QStringList, expectedEntries);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The blocking directory stands where motion-00.png would be written.
    QVERIFY(QDir(directory.path()).mkdir(motionFrameName(0)));
    QCOMPARE(exitCodeOf(arguments, directory.path()), expectedExitCode);
    QCOMPARE(entriesOf(directory.path()), sorted(expectedEntries));
}

void TestHeadlessModes::exitButtonEndsEventLoop()
{
    WiredLauncher launcher;
    QVERIFY(launcher.show());

    const LoopWatchdog watchdog;
    // Queued with a zero delay, so the click happens only once exec() below has started the
    // application's loop; the click must end that loop with 0 and hide the window.
    QTimer::singleShot(0, launcher.ui.btnExit, &QPushButton::click);

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!launcher.window.isVisible());
}

void TestHeadlessModes::motionExportStopsAtUnwritableFrame()
{
    // Frames 0 and 1 can be saved, but frame 2's name is taken by a directory.
    const int blockedFrame = 2;
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(QDir(directory.path()).mkdir(motionFrameName(blockedFrame)));

    QCOMPARE(exitCodeOf({QStringLiteral("--motion-export")}, directory.path()), 3);

    // motionFrameNames(3) is motion-00, motion-01 and motion-02: the two saved frames plus the
    // blocker, and nothing after it.
    QCOMPARE(entriesOf(directory.path()), motionFrameNames(blockedFrame + 1));
    // The blocker is still a directory, so the export did not replace it.
    QVERIFY(QFileInfo(QDir(directory.path()).filePath(motionFrameName(blockedFrame))).isDir());
}

void TestHeadlessModes::framesShowTheirMoments_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("expectedExitCode");
    // Each file with the moment of the backdrop that it shows.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<int>>("momentsMs");

    QTest::newRow("snapshot at 1.2 s")
        << Mode(takeSnapshot) << 0 << QStringList(snapshotName(1)) << QList<int>{1200};
    // A directory where the fifth frame belongs ends the export after four.
    QTest::newRow("motion frames 100 ms apart")
        << Mode(exportMotion) << 3 << motionFrameNames(4) << QList<int>{0, 100, 200, 300};
}

// The backdrop's sweep crosses 100 units of the design a second, more than half a pixel of the
// window in 10 ms: a frame of another moment shows other pixels.
void TestHeadlessModes::framesShowTheirMoments()
{
    QFETCH(Mode, mode);
    QFETCH(int, expectedExitCode);
    QFETCH(QStringList, files);
    QFETCH(QList<int>, momentsMs);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // Only the motion rows block a frame; the directory takes the name of the frame after the last
    // expected file, for example motion-04.png when four files are expected.
    if (expectedExitCode == MotionFrameNotSaved)
        QVERIFY(QDir(directory.path()).mkdir(motionFrameName(files.size())));
    WiredLauncher launcher;
    QVERIFY(launcher.show());
    QVERIFY(launcher.backdrop());
    int exitCode = -1;
    {
        const CurrentDirectory current(directory.path());
        QVERIFY(current.isEntered());
        exitCode = mode(launcher);
    }
    QCOMPARE(exitCode, expectedExitCode);

    for (int i = 0; i < files.size(); ++i) {
        const QImage saved(QDir(directory.path()).filePath(files.at(i)));
        // The same launcher is re-rendered at each frame's moment after the mode has finished;
        // equal pixels show that the file holds exactly that moment.
        QVERIFY2(saved.convertToFormat(QImage::Format_ARGB32)
                     == windowAt(launcher, momentsMs.at(i)),
                 qPrintable(QStringLiteral("%1 does not show the moment %2 ms")
                                .arg(files.at(i))
                                .arg(momentsMs.at(i))));
    }
}

void TestHeadlessModes::snapshotTakesFirstFreeNumber_data()
{
    QTest::addColumn<QList<int>>("takenByFiles");
    QTest::addColumn<QList<int>>("takenByDirectories");
    QTest::addColumn<int>("expectedNumber");

    QTest::newRow("none taken") << QList<int>() << QList<int>() << 1;
    QTest::newRow("1 and 2 taken") << QList<int>{1, 2} << QList<int>() << 3;
    QTest::newRow("gap after 1") << QList<int>{1, 3} << QList<int>() << 2;
    // A directory holding a snapshot's name counts as taken as well, so numbering goes on to 2.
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
        // Each taken file holds its own name, so the check at the end can prove that the snapshot
        // did not overwrite it.
        taken.write(snapshotName(number).toUtf8());
        expectedEntries << snapshotName(number);
    }
    for (int number : takenByDirectories) {
        QVERIFY(QDir(directory.path()).mkdir(snapshotName(number)));
        expectedEntries << snapshotName(number);
    }

    WiredLauncher launcher;
    QVERIFY(launcher.show());
    VemraOskelTiraloMotion *backdrop = launcher.backdrop();
    QVERIFY(backdrop);
    int exitCode = -1;
    {
        const CurrentDirectory current(directory.path());
        QVERIFY(current.isEntered());
        exitCode = runSnapshot(launcher.window, *backdrop);
    }

    QCOMPARE(exitCode, 0);
    QCOMPARE(entriesOf(directory.path()), sorted(expectedEntries));
    // The new snapshot has to be a readable picture of the window's full size.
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

    // A snapshot that cannot be saved ends with 1, while verify ends with 0 because its checks
    // pass even though the report cannot be written there.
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
    // The unprivileged run cannot write here, so the directory has to stay empty whatever the mode
    // does.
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
    // Two runs in the same directory: the second finds number 1 taken and saves number 2, and
    // equal pixels show that a snapshot does not depend on when the run started.
    const LauncherProcess snapshot({QStringLiteral("--snapshot")}, directory.path());
    QCOMPARE(snapshot.run(), 0);
    QCOMPARE(snapshot.run(), 0);

    const QImage first(QDir(directory.path()).filePath(snapshotName(1)));
    QVERIFY(!first.isNull());
    QCOMPARE(QImage(QDir(directory.path()).filePath(snapshotName(2))), first);
}

void TestHeadlessModes::motionExport()
{
    // Reads the result of the background run that initTestCase started.
    QCOMPARE(motionExportRun.exitCode(), 0);

    const QStringList frames = motionFrameNames(motionFrameCount);
    QCOMPARE(entriesOf(motionDirectory.path()), frames);
    for (const QString &frame : frames)
        QCOMPARE(QImage(QDir(motionDirectory.path()).filePath(frame)).size(), windowSize);
    const QImage atStart(QDir(motionDirectory.path()).filePath(motionFrameName(0)));
    // Frame 14 lies 1400 ms after frame 0, at 100 ms per frame; the two have to differ, so the
    // backdrop really moves between them.
    const QImage after1400Ms(QDir(motionDirectory.path()).filePath(motionFrameName(14)));
    QVERIFY(atStart != after1400Ms);
}

QTEST_MAIN(TestHeadlessModes)
#include "tst_headlessmodes.moc"
