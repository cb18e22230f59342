/*
 * Checks how the launcher window is dragged by the mouse, using a window built by assembleLauncher
 * before each test and deleted after it. The private helpers build press, move and release events
 * with a fixed local point and a chosen screen point, and send them synchronously to one object;
 * only the screen point and the buttons vary. A drag is judged purely by window->pos(): a grab at
 * one screen point and a move to another must shift the window from windowOrigin by exactly their
 * difference, or leave it there. The last test shows the window and checks its opacity, activation
 * and children.
 */
#include "demowindow.h"
#include "launcher.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWebView>
#include <QtTest>

// Lets Qt::MouseButton serve as a data column and be read with QFETCH.
Q_DECLARE_METATYPE(Qt::MouseButton)

// The window drags itself through its filter on the whole application; these tests send the
// mouse events straight to the widgets, as the event loop would.
class TestDemoWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsFramelessAndTranslucent();
    void pressStartsDrag_data();
    void pressStartsDrag();
    void anyReleaseEndsDrag_data();
    void anyReleaseEndsDrag();
    void moveWithoutLeftButtonEndsDrag();
    void doubleClickIsPassedOn();
    void otherObjectsNeverDrag();
    void screenPositionRoundsHalvesUp_data();
    void screenPositionRoundsHalvesUp();
    void withoutReviewSwitchNothingIsArmed();

private:
    bool press(QObject *target, Qt::MouseButton button, const QPointF &screenPos);
    void moveTo(QObject *target, const QPointF &screenPos, Qt::MouseButtons buttons);
    void release(QObject *target, Qt::MouseButton button, const QPointF &screenPos);

    DemoWindow *window = nullptr;
    Ui_Updater ui;
    // Each test starts from this position, so expected positions are written as offsets from it.
    const QPoint windowOrigin = QPoint(100, 80);
};

void TestDemoWindow::init()
{
    // A new window per test keeps drag state from leaking into the next test.
    window = new DemoWindow;
    assembleLauncher(*window, ui);
    window->move(windowOrigin);
}

void TestDemoWindow::cleanup()
{
    delete window;
    window = nullptr;
}

bool TestDemoWindow::press(QObject *target, Qt::MouseButton button, const QPointF &screenPos)
{
    // The pressed button is also the only held button; the return value is what sendEvent reports,
    // which pressStartsDrag checks when a drag is expected.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), screenPos, button, button,
                      Qt::NoModifier);
    return QCoreApplication::sendEvent(target, &event);
}

void TestDemoWindow::moveTo(QObject *target, const QPointF &screenPos, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), screenPos, Qt::NoButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void TestDemoWindow::release(QObject *target, Qt::MouseButton button, const QPointF &screenPos)
{
    // After the release no button is held any more.
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(5, 5), screenPos, button, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void TestDemoWindow::windowIsFramelessAndTranslucent()
{
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(window->isWindow());
}

void TestDemoWindow::pressStartsDrag_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("drags");

    QTest::newRow("left on the bare central widget") << "centralWidget" << Qt::LeftButton << true;
    QTest::newRow("left on a label") << "lblUpdateMsg1" << Qt::LeftButton << true;
    QTest::newRow("left on the progress bar") << "downloadProgress_Total" << Qt::LeftButton << true;
    QTest::newRow("left on a push button") << "btnStartGame" << Qt::LeftButton << false;
    QTest::newRow("left on a window button") << "btnExit" << Qt::LeftButton << false;
    QTest::newRow("left on a radio button") << "rbtnResolution800" << Qt::LeftButton << false;
    QTest::newRow("left on the news view") << "webView" << Qt::LeftButton << false;
    QTest::newRow("left inside the news view") << "insideNews" << Qt::LeftButton << false;
    QTest::newRow("right on a label") << "lblUpdateMsg1" << Qt::RightButton << false;
    QTest::newRow("middle on the central widget") << "centralWidget" << Qt::MiddleButton << false;
}

void TestDemoWindow::pressStartsDrag()
{
    QFETCH(QString, target);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, drags);

    // A child of the news view, so the "insideNews" row finds it; it is deleted with the window in
    // cleanup.
    auto *insideNews = new QLabel(ui.webView);
    insideNews->setObjectName(QStringLiteral("insideNews"));
    QWidget *widget = window->findChild<QWidget *>(target);
    QVERIFY(widget);

    // Grab at (300, 200) and move to (340, 170): a drag moves the window from (100, 80) to (140,
    // 50).
    const QPointF grab(300, 200);
    const bool consumed = press(widget, button, grab);
    if (drags)
        QVERIFY(consumed);
    // Left is held for every row, so a row that must not drag shows the press alone did not start
    // one.
    moveTo(widget, grab + QPointF(40, -30), Qt::LeftButton);
    QCOMPARE(window->pos(), drags ? windowOrigin + QPoint(40, -30) : windowOrigin);
}

void TestDemoWindow::anyReleaseEndsDrag_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestDemoWindow::anyReleaseEndsDrag()
{
    QFETCH(Qt::MouseButton, button);

    press(ui.lblUpdateMsg1, Qt::LeftButton, QPointF(300, 200));
    moveTo(ui.lblUpdateMsg1, QPointF(310, 200), Qt::LeftButton);
    QCOMPARE(window->pos(), windowOrigin + QPoint(10, 0));

    // The release goes to another widget of the same window, with any button, and still ends the
    // drag: the later move by (40, 50) must not shift the window.
    release(ui.btnStartGame, button, QPointF(310, 200));
    moveTo(ui.lblUpdateMsg1, QPointF(350, 250), Qt::LeftButton);
    QCOMPARE(window->pos(), windowOrigin + QPoint(10, 0));
}

void TestDemoWindow::moveWithoutLeftButtonEndsDrag()
{
    press(ui.centralWidget, Qt::LeftButton, QPointF(300, 200));
    // A move with no button held ends the drag, and the next move with left held does not restart
    // it.
    moveTo(ui.centralWidget, QPointF(320, 200), Qt::NoButton);
    QCOMPARE(window->pos(), windowOrigin);
    moveTo(ui.centralWidget, QPointF(340, 200), Qt::LeftButton);
    QCOMPARE(window->pos(), windowOrigin);
}

void TestDemoWindow::doubleClickIsPassedOn()
{
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(300, 200),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A double-click alone starts no drag.
    QCoreApplication::sendEvent(ui.centralWidget, &doubleClick);
    moveTo(ui.centralWidget, QPointF(320, 220), Qt::LeftButton);
    QCOMPARE(window->pos(), windowOrigin);

    press(ui.centralWidget, Qt::LeftButton, QPointF(300, 200));
    // Nor does it end a running drag: the move from (300, 200) to (320, 220) still shifts the
    // window by (20, 20).
    QCoreApplication::sendEvent(ui.centralWidget, &doubleClick);
    moveTo(ui.centralWidget, QPointF(320, 220), Qt::LeftButton);
    QCOMPARE(window->pos(), windowOrigin + QPoint(20, 20));
}

void TestDemoWindow::otherObjectsNeverDrag()
{
    QWidget otherWindow;
    QLabel otherLabel(&otherWindow);
    QObject notAWidget;

    // Presses on a widget of another window and on a plain QObject must not start a drag of this
    // window.
    press(&otherLabel, Qt::LeftButton, QPointF(300, 200));
    moveTo(ui.centralWidget, QPointF(320, 220), Qt::LeftButton);
    QCOMPARE(window->pos(), windowOrigin);

    press(&notAWidget, Qt::LeftButton, QPointF(300, 200));
    moveTo(ui.centralWidget, QPointF(320, 220), Qt::LeftButton);
    QCOMPARE(window->pos(), windowOrigin);

    // Once dragging, events of another window neither move nor end the drag.
    press(ui.centralWidget, Qt::LeftButton, QPointF(300, 200));
    moveTo(&otherLabel, QPointF(500, 500), Qt::LeftButton);
    release(&otherLabel, Qt::LeftButton, QPointF(500, 500));
    QCOMPARE(window->pos(), windowOrigin);
    // The drag kept its grab at (300, 200), so this move shifts the window by (5, 10).
    moveTo(ui.centralWidget, QPointF(305, 210), Qt::LeftButton);
    QCOMPARE(window->pos(), windowOrigin + QPoint(5, 10));
}

void TestDemoWindow::screenPositionRoundsHalvesUp_data()
{
    QTest::addColumn<qreal>("pressX");
    QTest::addColumn<int>("roundedX");

    // Halves go toward positive infinity: -0.5 gives 0 and -2.5 gives -2, not -1 and -3.
    QTest::newRow("100.5") << qreal(100.5) << 101;
    QTest::newRow("-0.5") << qreal(-0.5) << 0;
    QTest::newRow("-2.5") << qreal(-2.5) << -2;
    QTest::newRow("7.49") << qreal(7.49) << 7;
}

// The grabbed point is taken in whole pixels; the window then follows the cursor exactly.
void TestDemoWindow::screenPositionRoundsHalvesUp()
{
    QFETCH(qreal, pressX);
    QFETCH(int, roundedX);

    press(ui.centralWidget, Qt::LeftButton, QPointF(pressX, 200));
    moveTo(ui.centralWidget, QPointF(400, 200), Qt::LeftButton);
    // For 100.5 the grab is 101, so a move to x 400 puts the window at 100 + 400 - 101 = 399.
    QCOMPARE(window->pos(), QPoint(windowOrigin.x() + 400 - roundedX, windowOrigin.y()));
}

void TestDemoWindow::withoutReviewSwitchNothingIsArmed()
{
    window->show();
    QCoreApplication::processEvents();
    // Checked after showing and processing pending events, so whatever is applied on show has
    // taken effect.
    QCOMPARE(window->windowOpacity(), 1.0);
    QVERIFY(!window->testAttribute(Qt::WA_ShowWithoutActivating));
    // The review would be the window's only child of plain QObject type.
    for (const QObject *child : window->children())
        QVERIFY(child->metaObject() != &QObject::staticMetaObject);
}

QTEST_MAIN(TestDemoWindow)
#include "tst_demowindow.moc"
