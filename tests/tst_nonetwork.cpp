/*
 * Checks that the preview needs no network, in two ways. First, a web view set up like the news
 * panel, behind an access manager that records every request, must ask for nothing while loading
 * or when its three links are clicked. Second, the program's --verify self-check, run inside a new
 * network namespace, must exit with 0 and write verification.json. The second test is skipped
 * where unshare is missing or cannot create a namespace.
 */
#include "conditiontimeout.h"
#include "launcherprocess.h"
#include "newspanel.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

// Hands every request on unchanged and remembers its address.
class RecordingAccessManager : public QNetworkAccessManager
{
public:
    // Addresses in the order their requests were created.
    QList<QUrl> requested;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        requested << request.url();
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    }
};

// The preview works offline: the news panel fetches nothing, not even when a link is clicked,
// and the whole self-check passes without any network interface.
class TestNoNetwork : public QObject
{
    Q_OBJECT

private slots:
    void newsPanelRequestsNothing();
    void verifyPassesWithoutNetwork();
};

void TestNoNetwork::newsPanelRequestsNothing()
{
    QWebView view;
    RecordingAccessManager accessManager;
    // Set before anything is loaded, so even the first request is recorded.
    view.page()->setNetworkAccessManager(&accessManager);
    view.resize(334, 130);

    QSignalSpy loaded(view.page(), &QWebPage::loadFinished);
    styleNewsView(&view);
    loadNews(&view, QStringLiteral("#163d32"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, conditionTimeoutMs));
    // The load may already have finished by the time the window is exposed; the wait is needed
    // only if it has not.
    if (loaded.isEmpty())
        QVERIFY(loaded.wait(conditionTimeoutMs));

    QSignalSpy clicked(&view, &QWebView::linkClicked);
    const QWebElementCollection links =
        view.page()->mainFrame()->findAllElements(QStringLiteral("a"));
    QCOMPARE(links.count(), 3);
    for (const QWebElement &link : links)
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, link.geometry().center());
    // Checked at once, without waiting, since each click must already have been delegated by the
    // time mouseClick returns.
    QCOMPARE(clicked.count(), 3);
    // The clicks are only handed on, as counted; whatever they queued runs here.
    QCoreApplication::processEvents();

    // On failure, the message lists every address that was requested.
    QVERIFY2(accessManager.requested.isEmpty(),
             qPrintable(QUrl::toStringList(accessManager.requested).join(QLatin1Char(' '))));
}

void TestNoNetwork::verifyPassesWithoutNetwork()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("unshare is not installed");
    QProcess probe;
    // A trial namespace running true; failure means this user may not create one, which is a
    // reason to skip rather than a test failure.
    probe.start(unshare, {QStringLiteral("-n"), QStringLiteral("true")});
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0)
        QSKIP("no rights to make a network namespace here");

    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());
    // The self-check runs in an empty temporary directory, so any verification.json found there is
    // new.
    LauncherProcess launcher({QStringLiteral("--verify")}, workDir.path());
    launcher.runThrough({unshare, QStringLiteral("-n")});
    // Must exit with 0 with only a loopback interface available.
    QCOMPARE(launcher.run(), 0);
    QVERIFY(QFile::exists(QDir(workDir.path()).filePath(QStringLiteral("verification.json"))));
}

QTEST_MAIN(TestNoNetwork)
#include "tst_nonetwork.moc"
