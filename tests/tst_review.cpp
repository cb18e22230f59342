#include "launcherprocess.h"
#include "qzdocspreviewreview.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QtTest>

namespace {

constexpr int reviewedFrames = 24;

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

} // namespace

// The review as the program runs it: its files, its report and its exit codes, plus the
// background measurement on a small window of known content.
class TestReview : public QObject
{
    Q_OBJECT

private slots:
    void completeRun();
    void outputDirectory_data();
    void outputDirectory();
    void outputPathIsAFile();
    void reportCannotBeOpened();
    void backgroundMeasure_data();
    void backgroundMeasure();

private:
    // Runs the program in review mode; a null output value leaves the variable unset.
    static int runReview(const QString &workingDir, const QString &outputValue);
};

int TestReview::runReview(const QString &workingDir, const QString &outputValue)
{
    LauncherProcess launcher({QStringLiteral("--qzdocs-review")}, workingDir);
    if (!outputValue.isNull())
        launcher.addEnvironment({QStringLiteral("QZDOCS_REVIEW_OUTPUT=") + outputValue});
    return launcher.run();
}

void TestReview::completeRun()
{
    QTemporaryDir workingDir;
    QVERIFY(workingDir.isValid());
    const QString outputDir = workingDir.path() + QStringLiteral("/review");

    QCOMPARE(runReview(workingDir.path(), outputDir), 0);

    QStringList expectedFiles = frameNames();
    expectedFiles << QStringLiteral("runtime.json") << QStringLiteral("snapshot.png")
                  << QStringLiteral("window-icon.png");
    QCOMPARE(entries(outputDir), expectedFiles);

    const QByteArray snapshot = fileContents(outputDir + QStringLiteral("/snapshot.png"));
    QVERIFY(!snapshot.isEmpty());
    QCOMPARE(snapshot, fileContents(outputDir + QStringLiteral("/frame-000.png")));
    const QImage frame(outputDir + QStringLiteral("/frame-023.png"));
    QCOMPARE(frame.size(), QSize(960, 640));
    QVERIFY(frame.hasAlphaChannel());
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

    const QJsonArray texts = report.value(QStringLiteral("visible_texts")).toArray();
    const QString news = texts.at(5).toString();
    QVERIFY(news.contains(QStringLiteral("Khai mở máy chủ Vemra Oskel")));
    QCOMPARE(report.value(QStringLiteral("news_snippet")).toString(), news.trimmed().left(120));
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
    QCOMPARE(texts, expectedTexts);

    QCOMPARE(report.value(QStringLiteral("background_animated")).toBool(), true);
    QVERIFY(report.value(QStringLiteral("background_unique_frames")).toInt() > 1);
}

void TestReview::outputDirectory_data()
{
    QTest::addColumn<QString>("outputValue");
    QTest::addColumn<QString>("expectedDir");

    QTest::newRow("unset") << QString() << QStringLiteral("qzdocs-review");
    QTest::newRow("relative, with missing parents")
        << QStringLiteral("out/nested/review") << QStringLiteral("out/nested/review");
    QTest::newRow("%1 in the path") << QStringLiteral("run-%1/out") << QStringLiteral("run-%1/out");
    // Never the root directory: an empty value stands for the working directory.
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral(".");
}

void TestReview::outputDirectory()
{
    QFETCH(QString, outputValue);
    QFETCH(QString, expectedDir);

    QTemporaryDir workingDir;
    QVERIFY(workingDir.isValid());

    QCOMPARE(runReview(workingDir.path(), outputValue), 0);

    const QString outputDir = workingDir.path() + QLatin1Char('/') + expectedDir;
    const QStringList files = entries(outputDir);
    for (const QString &frame : frameNames())
        QVERIFY2(files.contains(frame), qPrintable(frame));
    QVERIFY(!files.contains(QStringLiteral("frame-024.png")));
    QVERIFY(files.contains(QStringLiteral("snapshot.png")));
    QCOMPARE(readReport(outputDir).value(QStringLiteral("frames")).toInt(), reviewedFrames);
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

void TestReview::reportCannotBeOpened()
{
    QTemporaryDir workingDir;
    QVERIFY(workingDir.isValid());
    const QString outputDir = workingDir.path() + QStringLiteral("/review");
    QVERIFY(QDir().mkpath(outputDir + QStringLiteral("/runtime.json")));

    QCOMPARE(runReview(workingDir.path(), outputDir), 4);

    QStringList expectedFiles = frameNames();
    expectedFiles << QStringLiteral("runtime.json") << QStringLiteral("snapshot.png")
                  << QStringLiteral("window-icon.png");
    QCOMPARE(entries(outputDir), expectedFiles);
    QVERIFY(QFileInfo(outputDir + QStringLiteral("/runtime.json")).isDir());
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
    QVERIFY(outputDir.isValid());
    qputenv("QZDOCS_REVIEW_OUTPUT", QFile::encodeName(outputDir.path()));

    QWidget window;
    window.resize(120, 80);
    auto *label = new QLabel(QStringLiteral("0"), &window);
    label->setGeometry(10, 10, 40, 20);
    auto *patch = new QWidget(&window);
    patch->setGeometry(70, 40, 30, 30);
    patch->setAutoFillBackground(true);

    QzdocsPreviewReview review(&window);
    review.reviewTexts();
    for (int frame = 0; frame < reviewedFrames; ++frame) {
        if (changeText)
            label->setText(QString::number(frame));
        if (changeBackground) {
            QPalette palette = patch->palette();
            palette.setColor(QPalette::Window, QColor(frame * 10, 0, 0));
            patch->setPalette(palette);
        }
        review.captureFrame();
    }
    qunsetenv("QZDOCS_REVIEW_OUTPUT");

    const QJsonObject report = readReport(outputDir.path());
    QCOMPARE(report.size(), 10);
    QCOMPARE(report.value(QStringLiteral("background_unique_frames")).toInt(), uniqueFrames);
    QCOMPARE(report.value(QStringLiteral("background_animated")).toBool(), uniqueFrames > 1);
    // Neither the test window nor the test program has an icon.
    QCOMPARE(report.value(QStringLiteral("window_icon")).toBool(), false);
    QVERIFY(!QFileInfo::exists(outputDir.path() + QStringLiteral("/window-icon.png")));
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
