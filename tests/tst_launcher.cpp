/*
 * Checks what assembleLauncher leaves on a fresh DemoWindow and Ui_Updater, without running any
 * event loop: the title, the icon's pixels, the progress value and labels, the default resolution,
 * the web view's link policy and text, and the backdrop's place among the widgets.
 */
#include "demowindow.h"
#include "launcher.h"

#include <QWebFrame>
#include <QWebView>
#include <QtTest>

// The window as start-up leaves it, before any reaction is wired.
class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void assembledWindow();
    void backdropLiesUnderEveryWidget();
};

void TestLauncher::assembledWindow()
{
    DemoWindow window;
    Ui_Updater ui;
    assembleLauncher(window, ui);

    QCOMPARE(window.windowTitle(), QStringLiteral("Vemra Oskel Tiralo · Tiralo Brenka · Preview"));
    // The picture that the form names: an icon made from a missing file is not null either.
    const QImage iconPicture(QStringLiteral(":/theme/icon.png"));
    QVERIFY(!iconPicture.isNull());
    // Compared pixel by pixel at the picture's own size and in one format.
    QCOMPARE(window.windowIcon()
                 .pixmap(iconPicture.size())
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             iconPicture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(ui.downloadProgress_Total->value(), 100);
    QCOMPARE(ui.lblUpdateMsg1->text(), QStringLiteral("Sẵn sàng vào game"));
    QCOMPARE(ui.lblUpdateMsg2->text(), QStringLiteral("100% · DEMO"));
    QVERIFY(ui.rbtnResolution1024->isChecked());
    // With DelegateAllLinks the view emits linkClicked for a link instead of following it.
    QCOMPARE(ui.webView->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    QVERIFY(ui.webView->page()->mainFrame()->toPlainText().contains(QStringLiteral("17/11")));
}

void TestLauncher::backdropLiesUnderEveryWidget()
{
    DemoWindow window;
    Ui_Updater ui;
    assembleLauncher(window, ui);

    auto *backdrop = window.findChild<QWidget *>(QStringLiteral("vemraOskelTiraloMotion"));
    QVERIFY(backdrop);
    QCOMPARE(backdrop->parentWidget(), ui.centralWidget);
    // Qt paints children in their order, earlier ones below later ones, so being the first child
    // puts the backdrop under every sibling.
    QCOMPARE(ui.centralWidget->children().first(), backdrop);
    QCOMPARE(backdrop->geometry(), QRect(0, 0, 960, 640));
    // Mouse events on the backdrop pass to the widget beneath it instead of stopping there.
    QVERIFY(backdrop->testAttribute(Qt::WA_TransparentForMouseEvents));
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
