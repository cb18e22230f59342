#include "demowindow.h"
#include "qzdocspreviewreview.h"

#include <QtTest>

#include <vector>

// The window with "--qzdocs-review" among the application's arguments: invisible, never
// activated, and reviewed by exactly one review object.
class TestReviewArming : public QObject
{
    Q_OBJECT

private slots:
    void windowIsInvisibleAndReviewed();
};

void TestReviewArming::windowIsInvisibleAndReviewed()
{
    QTemporaryDir outputDir;
    QVERIFY(outputDir.isValid());
    qputenv("QZDOCS_REVIEW_OUTPUT", QFile::encodeName(outputDir.path()));

    DemoWindow window;
    QCOMPARE(window.windowOpacity(), 0.0);
    QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));

    window.show();
    QCoreApplication::processEvents();
    int reviews = 0;
    for (QObject *child : window.children())
        reviews += dynamic_cast<QzdocsPreviewReview *>(child) != nullptr;
    QCOMPARE(reviews, 1);
    QVERIFY(!window.isActiveWindow());
}

// The switch has to be among the application's own arguments, which QTEST_MAIN would take
// from the test's command line, where QtTest rejects it.
int main(int argc, char *argv[])
{
    char reviewSwitch[] = "--qzdocs-review";
    std::vector<char *> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, reviewSwitch);
    int argumentCount = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(argumentCount, arguments.data());
    TestReviewArming test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reviewarming.moc"
