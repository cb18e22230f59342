/*
 * Drives the launcher window's reactions the way main wires them. Each test builds a fresh
 * DemoWindow, assembles it with assembleLauncher, connects the reactions to a progress timer and
 * the demoProgress counter, and shows it. The demo download is stepped either by hand, through
 * tick(), which sends the timer its own timer event, or on the real timer. Other tests check the
 * tips that buttons and news links raise and where they appear, the configuration dialog,
 * minimising and closing. Tip labels are looked up among the top-level widgets and removed, so no
 * tip carries over from one check into the next.
 */
#include "conditiontimeout.h"
#include "demowindow.h"
#include "launcher.h"
#include "reactions.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

// The launcher as main wires it, shown, with the demo download idle at 100 %.
class TestReactions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void demoDownload_data();
    void demoDownload();
    void demoDownloadOnItsTimer();
    void buttonToolTips_data();
    void buttonToolTips();
    void newsLinkToolTip();
    void configDialog_data();
    void configDialog();
    void hideMinimises();
    void exitCloses();

private:
    bool tick();
    void dragWindowBy(const QPoint &distance);
    void bringNearScreenCorner(const QWidget *anchored);
    bool referenceTipPlace(const QWidget *anchored, const QString &text, QPoint *place);

    // Created in init and deleted in cleanup; the widgets that ui points to live inside it.
    DemoWindow *window = nullptr;
    Ui_Updater ui;
    // Not parented, so cleanup deletes it separately.
    QTimer *progressTimer = nullptr;
    // The tests expect the reactions to update this member directly; it is reset to 100 before
    // each connection.
    int demoProgress = 100;
};

namespace {

// Compared exactly with the labels and the button, so any change to the program's wording must be
// made here as well.
const QString readyText = QStringLiteral("Sẵn sàng vào game");
const QString loadingText = QStringLiteral("Đang tải dữ liệu minh họa…");
const QString stoppedText = QStringLiteral("Đã dừng tải minh họa");
const QString stopButtonText = QStringLiteral("Dừng Lại");
const QString startButtonText = QStringLiteral("Chạy Lại");

// The download ticks with a coarse timer of 70 ms. Qt rounds each moment of such a timer (40 to
// 99 ms) to a multiple of 4 ms after dropping the part below a millisecond: less than 4 ms early.
constexpr qint64 shortestTickMs = 66;

// Where the program asks for each tip, from the top-left corner of the widget it belongs to.
const QPoint tipAnchor(0, -12);

// The tip window's class is not public API, so it is matched by class name; returns the first
// visible one, or null.
QWidget *toolTipLabel()
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Qt reuses a visible tip with the same text where it stands, so each check starts without one.
void removeToolTip()
{
    // A snapshot taken before any deletion; hidden labels are deleted as well, because Qt would
    // reuse them.
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->inherits("QTipLabel"))
            delete widget;
    }
}

// Counts the close events a widget receives; hiding it sends none.
class CloseEventCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        // Returning false lets the close event still reach the window.
        return false;
    }

    int count = 0;
};

// Whatever its parent and modality.
QDialog *shownDialog()
{
    // The first visible QDialog among the top-level widgets, or null.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

void TestReactions::initTestCase()
{
    // Closing the window must not end this test's own event loops (dialogs, waits).
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestReactions::init()
{
    window = new DemoWindow;
    assembleLauncher(*window, ui);
    progressTimer = new QTimer;
    // Every test starts idle at 100, as the "idle at start-up" row expects.
    demoProgress = 100;
    connectReactions(*window, ui, *progressTimer, demoProgress);
    // A fixed starting place; the tip tests move the window again themselves.
    window->move(40, 40);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, conditionTimeoutMs));
    // Removes any tip raised while the window was being shown.
    removeToolTip();
}

void TestReactions::cleanup()
{
    removeToolTip();
    delete progressTimer;
    progressTimer = nullptr;
    delete window;
    window = nullptr;
}

// One timeout of the running download's timer, delivered as the event loop would.
bool TestReactions::tick()
{
    // Returning false lets callers notice that the download stopped earlier than they expected.
    if (!progressTimer->isActive())
        return false;
    QTimerEvent event(progressTimer->timerId());
    // Sending the event makes the timer emit timeout synchronously, exactly as a real expiry
    // would, without waiting 70 ms.
    QCoreApplication::sendEvent(progressTimer, &event);
    return true;
}

void TestReactions::dragWindowBy(const QPoint &distance)
{
    // The status label serves as the drag grip: a press at (5, 5), a move by distance with the
    // left button held, then a release, all delivered synchronously.
    QWidget *grip = ui.lblUpdateMsg1;
    const QPoint local(5, 5);
    const QPoint global = grip->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grip, &press);
    QMouseEvent move(QEvent::MouseMove, local + distance, global + distance, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + distance, global + distance,
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &release);
}

// Qt moves a tip aside where it would leave the screen; near the screen's top-left corner
// every tip fits where it is asked for, and so does one asked for a few pixels off. The
// frameless window may stand partly off the screen for that.
void TestReactions::bringNearScreenCorner(const QWidget *anchored)
{
    const QPoint nearCorner =
        QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(40, 40);
    // mapTo gives the widget's offset inside the window, even when it is nested; for a widget at
    // (419, 438), the window moves to the corner plus (40-419, 40-438) = (-379, -398).
    window->move(nearCorner - anchored->mapTo(window, QPoint()));
}

// Where Qt places the label of a tip with that text, asked for at the program's point of the
// widget on behalf of the window. The tip is gone again afterwards.
bool TestReactions::referenceTipPlace(const QWidget *anchored, const QString &text, QPoint *place)
{
    // Asked for at the widget's top-left plus tipAnchor, on behalf of the window, the same way the
    // program asks for its tips.
    QToolTip::showText(anchored->mapToGlobal(tipAnchor), text, window);
    const QWidget *label = toolTipLabel();
    if (label)
        *place = label->pos();
    removeToolTip();
    // The label has already been deleted at this point; only whether it was found is used.
    return label;
}

void TestReactions::demoDownload_data()
{
    // Steps: "click" clicks the start/stop button, "tickN" delivers N timer ticks.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("buttonText");

    QTest::newRow("idle at start-up")
        << QStringList() << false << 100 << readyText << "100% · DEMO" << startButtonText;
    // The click sets the counter to 0 and flips the button, but the status and percent labels keep
    // their old texts until the first tick.
    QTest::newRow("start: labels wait for the first tick")
        << QStringList{"click"} << true << 0 << readyText << "100% · DEMO" << stopButtonText;
    QTest::newRow("first tick") << QStringList{"click", "tick1"} << true << 1 << loadingText
                                << "1% · DEMO" << stopButtonText;
    QTest::newRow("99th tick") << QStringList{"click", "tick99"} << true << 99 << loadingText
                               << "99% · DEMO" << stopButtonText;
    // The hundredth tick stops the timer and brings back the ready status and the start text.
    QTest::newRow("hundredth tick finishes") << QStringList{"click", "tick100"} << false << 100
                                             << readyText << "100% · DEMO" << startButtonText;
    QTest::newRow("stop at 40") << QStringList{"click", "tick40", "click"} << false << 40
                                << stoppedText << "40% · DEMO" << startButtonText;
    // A restart resets the counter to 0 and the bar with it, while the stopped status and 40 %
    // stay until the next tick.
    QTest::newRow("start after a stop at 40 begins at 0")
        << QStringList{"click", "tick40", "click", "click"} << true << 0 << stoppedText
        << "40% · DEMO" << stopButtonText;
    QTest::newRow("first tick after a restart")
        << QStringList{"click", "tick40", "click", "click", "tick1"} << true << 1 << loadingText
        << "1% · DEMO" << stopButtonText;
    // Starting and then stopping before any tick leaves 0 in the counter while the percent label
    // still reads 100 %.
    QTest::newRow("two clicks without events between")
        << QStringList{"click", "click"} << false << 0 << stoppedText << "100% · DEMO"
        << startButtonText;
    QTest::newRow("start after a finished run")
        << QStringList{"click", "tick100", "click"} << true << 0 << readyText << "100% · DEMO"
        << stopButtonText;
}

void TestReactions::demoDownload()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, running);
    QFETCH(int, progress);
    QFETCH(QString, status);
    QFETCH(QString, percent);
    QFETCH(QString, buttonText);

    for (const QString &step : steps) {
        if (step == QLatin1String("click")) {
            ui.btnStartStop->click();
            continue;
        }
        // "tick40" gives 40 from the text after its first four characters.
        const int ticks = step.mid(4).toInt();
        for (int i = 0; i < ticks; ++i)
            QVERIFY2(tick(), qPrintable(QStringLiteral("timer stopped before tick %1").arg(i + 1)));
    }

    QCOMPARE(progressTimer->isActive(), running);
    if (running) {
        // Interval and repetition are only meaningful while the timer is running.
        QCOMPARE(progressTimer->interval(), 70);
        QVERIFY(!progressTimer->isSingleShot());
    }
    QCOMPARE(demoProgress, progress);
    // The bar must always show the same value as the counter.
    QCOMPARE(ui.downloadProgress_Total->value(), progress);
    QCOMPARE(ui.lblUpdateMsg1->text(), status);
    QCOMPARE(ui.lblUpdateMsg2->text(), percent);
    QCOMPARE(ui.btnStartStop->text(), buttonText);
}

// On the real timer each percent comes at least one tick after the one before.
void TestReactions::demoDownloadOnItsTimer()
{
    constexpr int ticks = 5;
    QElapsedTimer sinceStart;
    QList<int> values;
    QList<qint64> momentsMs;
    QObject receiver;
    // The receiver ends the connection when this function returns. Each value is stored with the
    // whole milliseconds since the start, truncated from nanoseconds.
    connect(ui.downloadProgress_Total, &QProgressBar::valueChanged, &receiver, [&](int value) {
        values << value;
        momentsMs << sinceStart.nsecsElapsed() / 1000000;
    });

    sinceStart.start();
    ui.btnStartStop->click();
    // More than five values means the 0 set by the click plus at least five ticks.
    QTRY_VERIFY_WITH_TIMEOUT(values.size() > ticks, conditionTimeoutMs);
    ui.btnStartStop->click();

    // The click sets 0 at once, and each tick adds exactly 1.
    QCOMPARE(values.mid(0, ticks + 1), QList<int>({0, 1, 2, 3, 4, 5}));
    for (int percent = 1; percent <= ticks; ++percent) {
        // Percent N may not come before N × 66 ms; for example, 5 % may come no earlier than 330
        // ms.
        const qint64 earliestMs = percent * shortestTickMs;
        QVERIFY2(momentsMs.at(percent) >= earliestMs,
                 qPrintable(QStringLiteral("%1 % came %2 ms after the start, before %3 ms")
                                .arg(percent)
                                .arg(momentsMs.at(percent))
                                .arg(earliestMs)));
    }
}

void TestReactions::buttonToolTips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");

    QTest::newRow("start game") << "btnStartGame"
                                << "Preview · Sẵn sàng vào game";
    QTest::newRow("auto PK") << "btnOpenAutoPK"
                             << "Preview · Auto PK";
    QTest::newRow("auto train") << "btnBatAuto"
                                << "Preview · Auto Train";
}

void TestReactions::buttonToolTips()
{
    QFETCH(QString, button);
    QFETCH(QString, text);

    // Looked up by object name; every button named in the rows must exist.
    auto *clicked = window->findChild<QAbstractButton *>(button);
    QVERIFY(clicked);
    // Near the screen corner, Qt does not shift the tip, so positions can be compared exactly.
    bringNearScreenCorner(clicked);
    QPoint expectedPlace;
    QVERIFY(referenceTipPlace(clicked, text, &expectedPlace));

    clicked->click();
    QCOMPARE(QToolTip::text(), text);
    QWidget *label = toolTipLabel();
    QVERIFY(label);
    // Matching the reference means the program asks for the tip at tipAnchor from the button's
    // top-left.
    QCOMPARE(label->pos(), expectedPlace);

    // A drag hides the tip; the next one follows the button to its new place.
    const QPoint buttonBefore = clicked->mapToGlobal(QPoint());
    const QPoint distance(150, 120);
    dragWindowBy(distance);
    // The window, and the button with it, must move by exactly the drag distance.
    QCOMPARE(clicked->mapToGlobal(QPoint()), buttonBefore + distance);
    QTRY_VERIFY_WITH_TIMEOUT(!toolTipLabel(), conditionTimeoutMs);
    // Deletes the hidden label, so the next tip is placed afresh rather than reused.
    removeToolTip();
    // A new reference at the button's new place, after the drag.
    QVERIFY(referenceTipPlace(clicked, text, &expectedPlace));

    clicked->click();
    QCOMPARE(QToolTip::text(), text);
    label = toolTipLabel();
    QVERIFY(label);
    QCOMPARE(label->pos(), expectedPlace);
}

void TestReactions::newsLinkToolTip()
{
    const QString text = QStringLiteral("Tin tức minh họa offline");
    const QWebElement secondLink =
        ui.webView->page()->mainFrame()->findAllElements(QStringLiteral("a")).at(1);
    bringNearScreenCorner(ui.webView);
    QPoint expectedPlace;
    QVERIFY(referenceTipPlace(ui.webView, text, &expectedPlace));

    QTest::mouseClick(ui.webView, Qt::LeftButton, Qt::NoModifier, secondLink.geometry().center());

    // Retried, because the tip appears only once the view has handled and delegated the click.
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), text, conditionTimeoutMs);
    QWidget *label = toolTipLabel();
    QVERIFY(label);
    QCOMPARE(label->pos(), expectedPlace);
}

void TestReactions::configDialog_data()
{
    QTest::addColumn<QString>("closing");

    QTest::newRow("accepted with its button") << "button";
    QTest::newRow("rejected") << "reject";
    QTest::newRow("escape") << "escape";
}

void TestReactions::configDialog()
{
    QFETCH(QString, closing);

    // Starts the download, so ticks can be counted while the dialog is open.
    ui.btnStartStop->click();

    const int ticksWhileOpen = 3;
    // Becomes null once the dialog is deleted; this is checked after the click returns.
    QPointer<QDialog> seen;
    QString title;
    QStringList labelTexts;
    QStringList buttonTexts;
    bool modal = false;
    QWidget *parent = nullptr;
    int progressAtOpening = -1;
    int progressAtClosing = -1;
    QElapsedTimer watchedFor;
    watchedFor.start();

    // Runs inside the dialog's own event loop, which also has to keep the download ticking.
    QTimer watcher;
    // Every 10 ms, so the dialog is found soon after it appears.
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, [&] {
        QDialog *dialog = shownDialog();
        // After the shared timeout, the dialog is closed anyway, so the click returns and the
        // checks below fail instead of hanging.
        const bool givingUp = watchedFor.elapsed() > conditionTimeoutMs;
        if (!dialog) {
            if (givingUp)
                watcher.stop();
            return;
        }
        // Details are recorded only at the first sighting.
        if (!seen) {
            seen = dialog;
            title = dialog->windowTitle();
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                labelTexts << label->text();
            for (const QPushButton *button : dialog->findChildren<QPushButton *>())
                buttonTexts << button->text();
            modal = dialog->isModal();
            parent = dialog->parentWidget();
            progressAtOpening = demoProgress;
        }
        // Waits for three ticks with the dialog open, which proves the download keeps running
        // inside the dialog's event loop.
        if (demoProgress < progressAtOpening + ticksWhileOpen && !givingUp)
            return;
        watcher.stop();
        progressAtClosing = demoProgress;
        if (closing == QLatin1String("button"))
            QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        else if (closing == QLatin1String("reject"))
            dialog->reject();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    watcher.start();

    // Returns only after the watcher has closed the dialog, so the values it recorded are ready
    // below.
    ui.btnOpenConfigDlg->click();

    // Null here means the closed dialog was also deleted.
    QVERIFY(seen.isNull());
    QCOMPARE(title, QStringLiteral("Cấu Hình · Preview"));
    QCOMPARE(labelTexts,
             QStringList{QStringLiteral("Chọn cửa sổ game bằng hai nút radio trên giao diện.")});
    QCOMPARE(buttonTexts, QStringList{QStringLiteral("Đồng ý")});
    QVERIFY(modal);
    QCOMPARE(parent, static_cast<QWidget *>(window));
    QVERIFY(progressAtClosing >= progressAtOpening + ticksWhileOpen);
    // No dialog may be left among the window's children.
    QVERIFY(window->findChildren<QDialog *>().isEmpty());
    // Closing the dialog must not stop the download.
    QVERIFY(progressTimer->isActive());
}

void TestReactions::hideMinimises()
{
    ui.btnHide->click();
    QVERIFY(window->isMinimized());
    // Minimised, but still not hidden.
    QVERIFY(!window->isHidden());
}

void TestReactions::exitCloses()
{
    CloseEventCounter closeEvents;
    window->installEventFilter(&closeEvents);
    ui.btnExit->click();
    // Exactly one close event, from the exit button itself.
    QCOMPARE(closeEvents.count, 1);
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(TestReactions)
#include "tst_reactions.moc"
