#include "launcherprocess.h"

#include <QtTest>

namespace {

// Every fixture and expected path begins with this directory, which createFixture creates even for
// an empty fixture.
const QString workDir = QStringLiteral("work");
const QString directoryMark = QStringLiteral("/");
const QString linkArrow = QStringLiteral(" -> ");
// In the expected paths: this directory, and whatever comes to lie beneath it.
const QString anythingBeneath = QStringLiteral("/*");

// Everything under the temporary directory, by relative path: what each entry is and holds.
using Tree = QMap<QString, QByteArray>;

QString inWork(const QString &name)
{
    return workDir + QLatin1Char('/') + name;
}

QString snapshotName(int number)
{
    return inWork(QStringLiteral("VEMRA_OSKEL_TIRALO_BRENKA_demo_ver_%1.png").arg(number));
}

// Only the "/frame-%1.png" literal goes through arg(), so a "%1" inside the directory name stays
// as it is; frame 2 becomes "/frame-002.png".
QString framePath(const QString &directory, int frame)
{
    return directory + QStringLiteral("/frame-%1.png").arg(frame, 3, 10, QLatin1Char('0'));
}

// The snapshot plus frames 0 up to frames-1; with frames 2 that is snapshot.png, frame-000.png and
// frame-001.png. Order does not matter because withoutMarks sorts the list.
QStringList reviewFiles(const QString &directory, int frames)
{
    QStringList paths(directory + QStringLiteral("/snapshot.png"));
    for (int frame = 0; frame < frames; ++frame)
        paths << framePath(directory, frame);
    return paths;
}

QStringList sorted(QStringList paths)
{
    paths.sort();
    return paths;
}

// Each entry is "name/" for a directory, "name -> target" for a symbolic link, or a file that
// holds its own name. Every directory, the working directory first, also gets a "keep.txt".
bool createFixture(const QString &root, const QStringList &entries)
{
    QDir base(root);
    QStringList files;
    QStringList links;
    // The working directory goes first so it is made even when no entry lies in it;
    // removeDuplicates keeps the first of each path.
    QStringList directories(workDir);
    for (const QString &entry : entries) {
        if (entry.endsWith(directoryMark)) {
            // "work/verification.json/" yields the directory "work/verification.json".
            directories << entry.left(entry.size() - directoryMark.size());
            continue;
        }
        (entry.contains(linkArrow) ? links : files) << entry;
        // For a link only the part before the arrow is a path here, so "work/x.png ->
        // ../outside.png" adds "work" as its parent.
        directories << QFileInfo(entry.left(entry.indexOf(linkArrow))).path();
    }
    directories.removeDuplicates();
    for (const QString &directory : directories) {
        // mkpath also makes missing parents, but those get no keep.txt; only listed directories
        // do.
        if (!base.mkpath(directory))
            return false;
        files << directory + QStringLiteral("/keep.txt");
    }
    for (const QString &path : files) {
        QFile file(base.filePath(path));
        // A file's content is its own relative path, so treeOf can tell whether it was rewritten;
        // a short write fails the fixture.
        if (!file.open(QIODevice::WriteOnly) || file.write(path.toUtf8()) != path.toUtf8().size())
            return false;
    }
    for (const QString &link : links) {
        const int arrow = link.indexOf(linkArrow);
        // The target is passed as written, not made absolute, so "../outside.png" resolves from
        // the link's own directory into the temporary directory, where no such file exists. Links
        // come last, once every directory they sit in exists.
        if (!QFile::link(link.mid(arrow + linkArrow.size()), base.filePath(link.left(arrow))))
            return false;
    }
    return true;
}

Tree treeOf(const QString &root)
{
    Tree tree;
    const QDir base(root);
    // Without FollowSymlinks the walk does not descend through a linked directory; hidden and
    // system entries are included so nothing written is missed.
    QDirIterator iterator(root,
                          QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
    while (iterator.hasNext()) {
        const QString path = iterator.next();
        const QFileInfo info = iterator.fileInfo();
        QByteArray state;
        // Checked before isDir so a link is recorded by its target path rather than by what it
        // points at, and a dangling link still gets an entry.
        if (info.isSymLink()) {
            state = "link to " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            state = "directory";
        } else {
            QFile file(path);
            state = file.open(QIODevice::ReadOnly) ? "file " + file.readAll() : "unreadable";
        }
        // Keys are relative to the root, matching the paths in the data rows, and the QMap keeps
        // them in key order.
        tree.insert(base.relativeFilePath(path), state);
    }
    return tree;
}

bool isBeneathOneOf(const QString &path, const QStringList &expectedPaths)
{
    for (const QString &expected : expectedPaths) {
        if (expected.endsWith(anythingBeneath)
            && path.startsWith(expected.left(expected.size() - anythingBeneath.size() + 1)))
            return true;
    }
    return false;
}

QStringList withoutMarks(QStringList expectedPaths)
{
    for (QString &path : expectedPaths) {
        if (path.endsWith(anythingBeneath))
            path.chop(anythingBeneath.size());
    }
    return sorted(expectedPaths);
}

} // namespace

// Awkward command lines and output places, each run as a process in a temporary directory:
// the exit code, a normal end, and that nothing beyond the expected files appears or changes.
class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void run_data();
    void run();
};

void TestBadInput::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("unprivileged");
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<int>("expectedExitCode");
    QTest::addColumn<QStringList>("expectedNewPaths");
    QTest::addColumn<QStringList>("replacedPaths");

    const QStringList none;
    const QString snapshot = QStringLiteral("--snapshot");
    const QString unknown = QStringLiteral("--frobnicate");
    // Used as the fixture so the first snapshot name is already taken and the run is expected to
    // add the second.
    const QStringList firstSnapshotTaken(snapshotName(1));

    QTest::newRow("snapshot given twice writes one picture")
        << QStringList{snapshot, snapshot} << none << false << firstSnapshotTaken << 0
        << QStringList(snapshotName(2)) << none;
    QTest::newRow("snapshot beside an unknown switch")
        << QStringList{snapshot, unknown} << none << false << firstSnapshotTaken << 0
        << QStringList(snapshotName(2)) << none;
    // The name is taken by a link whose target does not exist; the row still expects the second
    // name to be used and the link left unchanged.
    QTest::newRow("snapshot name taken by a dangling link")
        << QStringList(snapshot) << none << false
        << QStringList(snapshotName(1) + linkArrow + QStringLiteral("../outside.png")) << 0
        << QStringList(snapshotName(2)) << none;
    const QString reviewOutput = QStringLiteral("QZDOCS_REVIEW_OUTPUT=review");
    // The review object exists before the self-check runs and has made its directory; on a
    // slow machine it may even capture a few frames there before the check ends.
    QTest::newRow("all four switches: the self-check decides")
        << QStringList{QStringLiteral("--qzdocs-review"), snapshot,
                       QStringLiteral("--motion-export"), QStringLiteral("--verify")}
        << QStringList(reviewOutput) << false
        << QStringList{snapshotName(1), inWork(QStringLiteral("motion-00.png"))} << 0
        << QStringList{inWork(QStringLiteral("verification.json")),
                       inWork(QStringLiteral("review")) + anythingBeneath}
        << none;

    // The report's name is taken by a non-empty directory; the row expects exit code 0, nothing
    // new and the directory unchanged.
    QTest::newRow("verify report blocked by a directory")
        << QStringList(QStringLiteral("--verify")) << none << false
        << QStringList(inWork(QStringLiteral("verification.json/"))) << 0 << none << none;
    // Two motion frames already exist; run unprivileged, the row expects exit code 3 and both
    // files untouched.
    QTest::newRow("motion export in a directory it may not write")
        << QStringList(QStringLiteral("--motion-export")) << none << true
        << QStringList{inWork(QStringLiteral("motion-00.png")),
                       inWork(QStringLiteral("motion-30.png"))}
        << 3 << none << none;

    const QString review = QStringLiteral("--qzdocs-review");
    QTest::newRow("review in a directory it may not write")
        << QStringList(review) << QStringList(reviewOutput) << true << none << 3 << none << none;
    // "blocker" is a plain file, so "blocker/review" cannot become a directory; nothing may be
    // created.
    QTest::newRow("review output under a regular file")
        << QStringList(review) << QStringList(QStringLiteral("QZDOCS_REVIEW_OUTPUT=blocker/review"))
        << false << QStringList(inWork(QStringLiteral("blocker"))) << 3 << none << none;

    // Spaces, letters beyond ASCII and "%1" in a relative output place.
    const QString localOutput = QStringLiteral("Bản xem thử %1/đầu ra");
    // The name is used literally, "%1" included, since inWork only concatenates.
    const QString blockedOutput = inWork(localOutput);
    const int blockedFrame = 2;
    // Frame 2 is taken by a directory, so the snapshot and frames 0 and 1 are the only new files,
    // and the fixture's runtime.json must keep its content.
    QTest::newRow("review frame blocked by a directory keeps the old report")
        << QStringList(review) << QStringList(QStringLiteral("QZDOCS_REVIEW_OUTPUT=") + localOutput)
        << false
        << QStringList{blockedOutput + QStringLiteral("/runtime.json"),
                       framePath(blockedOutput, blockedFrame) + directoryMark}
        << 3 << reviewFiles(blockedOutput, blockedFrame) << none;
}

void TestBadInput::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, unprivileged);
    QFETCH(QStringList, fixture);
    QFETCH(int, expectedExitCode);
    QFETCH(QStringList, expectedNewPaths);
    QFETCH(QStringList, replacedPaths);

    // Only an unprivileged user is stopped by a read-only directory.
    const char *noUnprivilegedRun = LauncherProcess::whyNoUnprivilegedRun();
    // A reason string means no unprivileged run is possible here; only rows that need one are
    // skipped.
    if (unprivileged && noUnprivilegedRun)
        QSKIP(noUnprivilegedRun);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(createFixture(root.path(), fixture));
    QVERIFY(makeReadOnlyForOthers(root.path()));
    // Taken before the process starts, so every later difference comes from the run.
    const Tree before = treeOf(root.path());

    LauncherProcess launcher(arguments, QDir(root.path()).filePath(workDir));
    launcher.addEnvironment(environment);
    if (unprivileged)
        launcher.runUnprivileged();
    QCOMPARE(launcher.run(), expectedExitCode);

    const Tree after = treeOf(root.path());
    QStringList newPaths;
    for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
        if (!before.contains(entry.key()) && !isBeneathOneOf(entry.key(), expectedNewPaths))
            newPaths << entry.key();
    }
    QStringList lostPaths;
    QStringList changedPaths;
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        if (!after.contains(entry.key()))
            lostPaths << entry.key();
        else if (after.value(entry.key()) != entry.value())
            changedPaths << entry.key();
    }
    // Unmarked expected paths must appear exactly and nothing else may, since withoutMarks keeps
    // them beside the stripped marked directories.
    QCOMPARE(newPaths, withoutMarks(expectedNewPaths));
    QCOMPARE(lostPaths, QStringList());
    // Both sides are sorted: changedPaths through the QMap's key order, replacedPaths through
    // sorted().
    QCOMPARE(changedPaths, sorted(replacedPaths));
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
