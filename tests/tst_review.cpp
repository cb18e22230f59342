#include "currentdirectory.h"
#include "launcherprocess.h"
#include "loopwatchdog.h"
#include "qzdocspreviewreview.h"
#include "reviewoutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

constexpr int reviewedFrames = 24;
// The review starts with a precise timer, which never fires early, and captures with a coarse
// one of 120 ms. Qt may move each moment of a coarse timer of 100 ms or more by up to 5 % of its
// interval, after dropping the part below a millisecond: less than 7 ms early.
constexpr qint64 reviewStartDelayMs = 900;
constexpr qint64 shortestCapturePeriodMs = 113;

QStringList frameNames()
{
    QStringList names;
    for (int i = 0; i < reviewedFrames; ++i)
        names << QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

QStringList entries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

QJsonObject readReport(const QString &path)
{
    QFile file(path + QStringLiteral("/runtime.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every path beneath the directory, relative to it.
QStringList treeOf(const QString &root)
{
    QStringList paths;
    QDirIterator iterator(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
    while (iterator.hasNext())
        paths << QDir(root).relativeFilePath(iterator.next());
    paths.sort();
    return paths;
}

// A small window of known content: a label inside the text mask and a patch of background
// outside it.
struct SmallWindow
{
    SmallWindow()
    {
        window.resize(120, 80);
        label->setGeometry(10, 10, 40, 20);
        patch->setGeometry(70, 40, 30, 30);
        patch->setAutoFillBackground(true);
    }

    QWidget window;
    QLabel *label = new QLabel(QStringLiteral("0"), &window);
    QWidget *patch = new QWidget(&window);
};

// The application's event loop, run until something asks it to exit: the exit code.
int runApplicationLoop()
{
    const LoopWatchdog watchdog;
    return QApplication::exec();
}

// Notes when the watched object receives each timer event, in nanoseconds on the given clock.
class TimerEventRecorder : public QObject
{
public:
    explicit TimerEventRecorder(const QElapsedTimer &clock)
        : clock(clock)
    { }

    QVector<qint64> moments;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            moments.append(clock.nsecsElapsed());
        return false;
    }

private:
    const QElapsedTimer &clock;
};

} // namespace

// The review: the program's review runs with their files, report and exit codes, and the
// review object on a small window of known content for its timer, exit requests and
// background measurement.
class TestReview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void outputDirectory_data();
    void outputDirectory();
    void outputDirectoryIsCreated_data();
    void outputDirectoryIsCreated();
    void outputPathIsAFile();
    void capturesEveryPeriod();
    void capturesOnTime();
    void reportCannotBeOpened();
    void backgroundMeasure_data();
    void backgroundMeasure();
    void completeRun();

private:
    // The program in review mode; a null output value leaves the variable unset.
    static LauncherProcess reviewProcess(const QString &workingDir, const QString &outputValue);
    static int runReview(const QString &workingDir, const QString &outputValue);

    // The complete run takes seconds: it starts with the test case, beside the others, and is
    // checked last.
    QTemporaryDir completeRunDir;
    QString completeRunOutput;
    std::unique_ptr<BackgroundRun> completeRunProcess;
};

// Into a directory with spaces, letters beyond ASCII and "%1" in its path, over the longer
// report of an earlier run.
void TestReview::initTestCase()
{
    QVERIFY(completeRunDir.isValid());
    completeRunOutput = completeRunDir.path() + QStringLiteral("/Bản xem thử %1/đầu ra");
    QVERIFY(QDir().mkpath(completeRunOutput));
    QFile staleReport(completeRunOutput + QStringLiteral("/runtime.json"));
    QVERIFY(staleReport.open(QIODevice::WriteOnly));
    staleReport.write(QByteArray(16384, ' ') + "stale");
    staleReport.close();

    completeRunProcess.reset(
        new BackgroundRun(reviewProcess(completeRunDir.path(), completeRunOutput)));
    completeRunProcess->start();
}

void TestReview::cleanup()
{
    qunsetenv("QZDOCS_REVIEW_OUTPUT");
}

LauncherProcess TestReview::reviewProcess(const QString &workingDir, const QString &outputValue)
{
    LauncherProcess launcher({QStringLiteral("--qzdocs-review")}, workingDir);
    if (!outputValue.isNull())
        launcher.addEnvironment({QStringLiteral("QZDOCS_REVIEW_OUTPUT=") + outputValue});
    return launcher;
}

int TestReview::runReview(const QString &workingDir, const QString &outputValue)
{
    return reviewProcess(workingDir, outputValue).run();
}

void TestReview::outputDirectory_data()
{
    QTest::addColumn<QString>("outputValue");
    QTest::addColumn<QString>("expectedDir");

    QTest::newRow("unset") << QString() << QStringLiteral("qzdocs-review");
    QTest::newRow("relative") << QStringLiteral("out/nested/review")
                              << QStringLiteral("out/nested/review");
    QTest::newRow("%1 in the path") << QStringLiteral("run-%1/out") << QStringLiteral("run-%1/out");
    // Never the root directory: an empty value stands for the working directory.
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral(".");
}

// A directory where the first frame belongs ends the run at once, and proves where it is.
void TestReview::outputDirectory()
{
    QFETCH(QString, outputValue);
    QFETCH(QString, expectedDir);

    QTemporaryDir workingDir;
    QVERIFY(workingDir.isValid());
    QVERIFY(QDir(workingDir.path()).mkpath(expectedDir + QStringLiteral("/frame-000.png")));
    const QStringList before = treeOf(workingDir.path());

    QCOMPARE(runReview(workingDir.path(), outputValue), 3);

    QCOMPARE(treeOf(workingDir.path()), before);
}

void TestReview::outputDirectoryIsCreated_data()
{
    QTest::addColumn<QString>("outputValue");
    QTest::addColumn<QString>("expectedDir");

    QTest::newRow("unset") << QString() << QStringLiteral("qzdocs-review");
    QTest::newRow("relative, with missing parents")
        << QStringLiteral("out/nested/review") << QStringLiteral("out/nested/review");
}

void TestReview::outputDirectoryIsCreated()
{
    QFETCH(QString, outputValue);
    QFETCH(QString, expectedDir);

    QTemporaryDir workingDir;
    QVERIFY(workingDir.isValid());
    if (!outputValue.isNull())
        qputenv("QZDOCS_REVIEW_OUTPUT", QFile::encodeName(outputValue));
    {
        const CurrentDirectory current(workingDir.path());
        QVERIFY(current.isEntered());
        SmallWindow small;
        QzdocsPreviewReview review(&small.window);
    }

    QVERIFY(QFileInfo(workingDir.path() + QLatin1Char('/') + expectedDir).isDir());
}

void TestReview::outputPathIsAFile()
{
    QTemporaryDir workingDir;
    QVERIFY(workingDir.isValid());
    const QString blocker = workingDir.path() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();

    QCOMPARE(runReview(workingDir.path(), blocker), 3);

    QCOMPARE(entries(workingDir.path()), QStringList{QStringLiteral("blocker")});
    QCOMPARE(fileContents(blocker), QByteArray("kept"));
}

void TestReview::capturesEveryPeriod()
{
    QTemporaryDir outputDir;
    QVERIFY(reviewInto(outputDir));
    SmallWindow small;
    QzdocsPreviewReview review(&small.window);

    review.beginReview();

    QVERIFY(review.captureTimer.isActive());
    QVERIFY(!review.captureTimer.isSingleShot());
    QCOMPARE(review.captureTimer.interval(), 120);
}

// On its own timers: the review starts 900 ms after it is made, then capture k comes at least k
// capture periods later, and the last one ends the event loop.
void TestReview::capturesOnTime()
{
    QTemporaryDir outputDir;
    QVERIFY(reviewInto(outputDir));
    SmallWindow small;
    QElapsedTimer sinceBefore;
    sinceBefore.start();
    QzdocsPreviewReview review(&small.window);
    TimerEventRecorder captures(sinceBefore);
    review.captureTimer.installEventFilter(&captures);

    QCOMPARE(runApplicationLoop(), 0);

    QCOMPARE(captures.moments.size(), reviewedFrames);
    for (int k = 1; k <= reviewedFrames; ++k) {
        const qint64 earliestMs = reviewStartDelayMs + k * shortestCapturePeriodMs;
        const qint64 atMs = captures.moments.at(k - 1) / 1000000;
        QVERIFY2(atMs >= earliestMs,
                 qPrintable(QStringLiteral("capture %1 came %2 ms after the review was made, "
                                           "before %3 ms")
                                .arg(k)
                                .arg(atMs)
                                .arg(earliestMs)));
    }
    QStringList expectedFiles = frameNames();
    expectedFiles << QStringLiteral("runtime.json") << QStringLiteral("snapshot.png");
    QCOMPARE(entries(outputDir.path()), expectedFiles);
}

// The exit request ends the application's event loop, as in the program.
void TestReview::reportCannotBeOpened()
{
    QTemporaryDir outputDir;
    QVERIFY(reviewInto(outputDir));
    QVERIFY(QDir(outputDir.path()).mkdir(QStringLiteral("runtime.json")));
    SmallWindow small;
    small.window.setWindowIcon(QIcon(QStringLiteral(":/theme/icon.png")));
    QzdocsPreviewReview review(&small.window);

    QTimer::singleShot(0, &review, [&review] {
        for (int frame = 0; frame < reviewedFrames; ++frame)
            review.captureFrame();
    });
    QCOMPARE(runApplicationLoop(), 4);

    QStringList expectedFiles = frameNames();
    expectedFiles << QStringLiteral("runtime.json") << QStringLiteral("snapshot.png")
                  << QStringLiteral("window-icon.png");
    QCOMPARE(entries(outputDir.path()), expectedFiles);
    QVERIFY(QFileInfo(outputDir.path() + QStringLiteral("/runtime.json")).isDir());
}

void TestReview::backgroundMeasure_data()
{
    QTest::addColumn<bool>("changeText");
    QTest::addColumn<bool>("changeBackground");
    QTest::addColumn<int>("uniqueFrames");

    QTest::newRow("still") << false << false << 1;
    QTest::newRow("text changes inside the mask") << true << false << 1;
    QTest::newRow("background changes") << false << true << reviewedFrames;
}

void TestReview::backgroundMeasure()
{
    QFETCH(bool, changeText);
    QFETCH(bool, changeBackground);
    QFETCH(int, uniqueFrames);

    QTemporaryDir outputDir;
    QVERIFY(reviewInto(outputDir));
    SmallWindow small;

    QzdocsPreviewReview review(&small.window);
    review.reviewTexts();
    for (int frame = 0; frame < reviewedFrames; ++frame) {
        if (changeText)
            small.label->setText(QString::number(frame));
        if (changeBackground) {
            QPalette palette = small.patch->palette();
            palette.setColor(QPalette::Window, QColor(frame * 10, 0, 0));
            small.patch->setPalette(palette);
        }
        review.captureFrame();
    }

    const QJsonObject report = readReport(outputDir.path());
    QCOMPARE(report.size(), 10);
    QCOMPARE(report.value(QStringLiteral("background_unique_frames")).toInt(), uniqueFrames);
    QCOMPARE(report.value(QStringLiteral("background_animated")).toBool(), uniqueFrames > 1);
    // Neither the test window nor the test program has an icon.
    QCOMPARE(report.value(QStringLiteral("window_icon")).toBool(), false);
    QVERIFY(!QFileInfo::exists(outputDir.path() + QStringLiteral("/window-icon.png")));
}

void TestReview::completeRun()
{
    QCOMPARE(completeRunProcess->exitCode(), 0);

    const QString &outputDir = completeRunOutput;
    QStringList expectedFiles = frameNames();
    expectedFiles << QStringLiteral("runtime.json") << QStringLiteral("snapshot.png")
                  << QStringLiteral("window-icon.png");
    QCOMPARE(entries(outputDir), expectedFiles);
    QCOMPARE(entries(completeRunDir.path()), QStringList(QStringLiteral("Bản xem thử %1")));

    const QByteArray snapshot = fileContents(outputDir + QStringLiteral("/snapshot.png"));
    QVERIFY(!snapshot.isEmpty());
    QCOMPARE(snapshot, fileContents(outputDir + QStringLiteral("/frame-000.png")));
    // The window is translucent: nothing covers its corners.
    const QImage frame(outputDir + QStringLiteral("/frame-023.png"));
    QCOMPARE(frame.size(), QSize(960, 640));
    for (const QPoint corner : {QPoint(0, 0), QPoint(959, 0), QPoint(0, 639), QPoint(959, 639)})
        QCOMPARE(qAlpha(frame.pixel(corner)), 0);
    QCOMPARE(QImage(outputDir + QStringLiteral("/window-icon.png")).size(), QSize(64, 64));

    const QJsonObject report = readReport(outputDir);
    QCOMPARE(report.keys(),
             QStringList({QStringLiteral("background_animated"),
                          QStringLiteral("background_unique_frames"),
                          QStringLiteral("font_families"), QStringLiteral("font_missing"),
                          QStringLiteral("font_ok"), QStringLiteral("frames"),
                          QStringLiteral("news_ok"), QStringLiteral("news_snippet"),
                          QStringLiteral("visible_texts"), QStringLiteral("window_icon")}));
    QCOMPARE(report.value(QStringLiteral("frames")).toInt(), reviewedFrames);
    QCOMPARE(report.value(QStringLiteral("window_icon")).toBool(), true);
    QCOMPARE(report.value(QStringLiteral("font_missing")).toArray(), QJsonArray());
    QCOMPARE(report.value(QStringLiteral("font_ok")).toBool(), true);
    QVERIFY(!report.value(QStringLiteral("font_families")).toArray().isEmpty());
    QCOMPARE(report.value(QStringLiteral("news_ok")).toBool(), true);

    // The news page's three links, one line each, the date first.
    const QString news = QStringLiteral("18/11◆ Khai mở máy chủ Vemra Oskel\n"
                                        "18/11◆ Sự kiện Orvan Tranh Bá\n"
                                        "17/11◆ Cập nhật phiên bản mới");
    QCOMPARE(report.value(QStringLiteral("news_snippet")).toString(), news);
    const QJsonArray expectedTexts = {
        QStringLiteral("100% · DEMO"),
        QStringLiteral("Bắt Đầu"),
        QStringLiteral("Sẵn sàng vào game"),
        QStringLiteral("Chạy Lại"),
        QStringLiteral("×"),
        news,
        QStringLiteral("−"),
        QStringLiteral("Auto Train"),
        QStringLiteral("CỬA SỔ GAME LỚN"),
        QStringLiteral("CỬA SỔ GAME NHỎ"),
        QStringLiteral("Cấu Hình"),
        QStringLiteral("Auto PK"),
    };
    QCOMPARE(report.value(QStringLiteral("visible_texts")).toArray(), expectedTexts);

    QCOMPARE(report.value(QStringLiteral("background_animated")).toBool(), true);
    QVERIFY(report.value(QStringLiteral("background_unique_frames")).toInt() > 1);
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
