/*
 * Tests the updater form exactly as setupUi leaves it on a DemoWindow: window properties, the
 * children of centralWidget with their classes, geometry, visibility, stacking order and texts,
 * then style sheets, fonts, palettes and initial widget states. init builds a fresh window and
 * form before each test and cleanup deletes it, so changes one test makes, such as showing the
 * window, clearing style sheets or checking a radio button, never reach the next. Data-driven
 * tests use each row's tag as an object name and look the widget up with findChild, so a renamed
 * widget fails as a null lookup.
 */
#include "demowindow.h"
#include "ui_updater.h"

#include <QWebFrame>
#include <QWebView>
#include <QtTest>

// The form as it stands right after setupUi, before the program changes anything.
class TestUpdaterForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowProperties();
    void windowKeepsItsOwnName();
    void widgets_data();
    void widgets();
    void stackingFollowsCreationOrder();
    void texts_data();
    void texts();
    void styleSheets_data();
    void styleSheets();
    void fonts_data();
    void fonts();
    void palettes();
    void progressBars();
    void radioButtonsExcludeEachOther();

private:
    // Sentinel for fonts_data rows whose point size is not set on the widget itself; fonts skips
    // the size check for them.
    static constexpr int inheritedSize = -1;
    void clearStyleSheets();

    // Owned by the test between init and cleanup; the widget pointers in ui point into it and
    // dangle after cleanup until the next setupUi.
    DemoWindow *window = nullptr;
    Ui_Updater ui;
};

void TestUpdaterForm::init()
{
    window = new DemoWindow;
    ui.setupUi(window);
}

void TestUpdaterForm::cleanup()
{
    // Deleting the window also deletes every widget setupUi created under it.
    delete window;
    window = nullptr;
}

void TestUpdaterForm::windowProperties()
{
    QCOMPARE(window->objectName(), QStringLiteral("Updater"));
    QCOMPARE(window->size(), QSize(960, 640));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window->font().pointSize(), 6);
    QVERIFY(window->hasMouseTracking());
    QCOMPARE(window->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(window->styleSheet().isEmpty());
    QVERIFY(window->isAnimated());
    QCOMPARE(window->windowTitle(), QStringLiteral("Vemra Oskel Tiralo · Tiralo Brenka"));
    QCOMPARE(window->centralWidget(), ui.centralWidget);
    QCOMPARE(ui.centralWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(ui.centralWidget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void TestUpdaterForm::windowKeepsItsOwnName()
{
    // setupUi assigns its own object name only when the window has none, so a name set beforehand
    // survives.
    DemoWindow named;
    named.setObjectName(QStringLiteral("launcher"));
    Ui_Updater form;
    form.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("launcher"));
}

void TestUpdaterForm::widgets_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("shown");

    // Widgets the form keeps out of view sit at 0,0 with size 1x1 and are hidden. The row order
    // matches the creation order checked in stackingFollowsCreationOrder.
    const QRect hidden(0, 0, 1, 1);
    QTest::newRow("lblUpdateMsg2") << "QLabel" << QRect(691, 333, 139, 20) << true;
    QTest::newRow("releaseNotes") << "QTextBrowser" << hidden << false;
    QTest::newRow("streamedMessages") << "QTextBrowser" << hidden << false;
    QTest::newRow("btnStartGame") << "QPushButton" << QRect(419, 438, 166, 57) << true;
    QTest::newRow("lblUpdateMsg1") << "QLabel" << QRect(285, 332, 405, 22) << true;
    QTest::newRow("btnStartStop") << "QPushButton" << QRect(752, 450, 107, 34) << true;
    QTest::newRow("btnExit") << "QPushButton" << QRect(842, 103, 26, 26) << true;
    QTest::newRow("webView") << "QWebView" << QRect(528, 191, 334, 130) << true;
    QTest::newRow("btnHide") << "QPushButton" << QRect(809, 103, 26, 26) << true;
    QTest::newRow("btnBatAuto") << "QPushButton" << QRect(274, 450, 108, 34) << true;
    QTest::newRow("downloadProgress_Total") << "QProgressBar" << QRect(269, 361, 564, 15) << true;
    QTest::newRow("downloadProgress_Current") << "QProgressBar" << hidden << false;
    QTest::newRow("rbtnResolution1024") << "QRadioButton" << QRect(360, 389, 190, 24) << true;
    QTest::newRow("rbtnResolution800") << "QRadioButton" << QRect(560, 389, 190, 24) << true;
    QTest::newRow("btnOpenConfigDlg") << "QPushButton" << QRect(621, 450, 108, 34) << true;
    // The class column follows the form, not the name: toolButton_fan_1 is a QLabel, and
    // lblCurrentProcess and lblTotalProcess are push buttons.
    QTest::newRow("toolButton_fan_1") << "QLabel" << hidden << false;
    QTest::newRow("lblCurrentProcess") << "QPushButton" << hidden << false;
    QTest::newRow("lblTotalProcess") << "QPushButton" << hidden << false;
    QTest::newRow("label") << "QLabel" << hidden << false;
    QTest::newRow("btnOpenAutoPK") << "QPushButton" << QRect(146, 450, 108, 34) << true;
    QTest::newRow("tia2") << "QLabel" << hidden << false;
    QTest::newRow("since") << "QLabel" << hidden << false;
    QTest::newRow("tia1") << "QLabel" << hidden << false;
    QTest::newRow("since_2") << "QLabel" << hidden << false;
}

void TestUpdaterForm::widgets()
{
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(bool, shown);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // Only direct children of centralWidget count, so moving a widget into a container fails here.
    auto *widget = ui.centralWidget->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->geometry(), geometry);
    window->show();
    QCOMPARE(widget->isVisibleTo(window), shown);
    // WA_SetCursor is set only when a cursor was given to the widget itself, so an inherited
    // cursor does not count. The rule holds both ways: each shown push button has the pointing
    // hand, and no hidden widget or non-button has it.
    const bool pointingHand = widget->testAttribute(Qt::WA_SetCursor)
        && widget->cursor().shape() == Qt::PointingHandCursor;
    QCOMPARE(pointingHand, shown && qobject_cast<QPushButton *>(widget) != nullptr);
}

void TestUpdaterForm::stackingFollowsCreationOrder()
{
    QStringList names;
    // children() lists objects in creation order, and raise() or lower() would move a widget
    // within that list, so this order is also the painting order, with later names drawn above
    // earlier ones. The match is exact, so any extra child object under centralWidget also fails.
    for (QObject *child : ui.centralWidget->children())
        names << child->objectName();
    const QStringList creationOrder = {"lblUpdateMsg2",
                                       "releaseNotes",
                                       "streamedMessages",
                                       "btnStartGame",
                                       "lblUpdateMsg1",
                                       "btnStartStop",
                                       "btnExit",
                                       "webView",
                                       "btnHide",
                                       "btnBatAuto",
                                       "downloadProgress_Total",
                                       "downloadProgress_Current",
                                       "rbtnResolution1024",
                                       "rbtnResolution800",
                                       "btnOpenConfigDlg",
                                       "toolButton_fan_1",
                                       "lblCurrentProcess",
                                       "lblTotalProcess",
                                       "label",
                                       "btnOpenAutoPK",
                                       "tia2",
                                       "since",
                                       "tia1",
                                       "since_2"};
    QCOMPARE(names, creationOrder);
}

void TestUpdaterForm::texts_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("lblUpdateMsg2") << QStringLiteral("100%");
    QTest::newRow("btnStartGame") << QStringLiteral("B\u1eaft \u0110\u1ea7u");
    QTest::newRow("lblUpdateMsg1") << QStringLiteral("S\u1eb5n s\u00e0ng v\u00e0o game");
    QTest::newRow("btnStartStop") << QStringLiteral("Ch\u1ea1y L\u1ea1i");
    QTest::newRow("btnExit") << QStringLiteral("\u00d7");
    QTest::newRow("btnHide") << QStringLiteral("\u2212");
    QTest::newRow("btnBatAuto") << QStringLiteral("Auto Train");
    QTest::newRow("rbtnResolution1024") << QStringLiteral("C\u1eecA S\u1ed4 GAME L\u1edaN");
    QTest::newRow("rbtnResolution800") << QStringLiteral("C\u1eecA S\u1ed4 GAME NH\u1ece");
    QTest::newRow("btnOpenConfigDlg") << QStringLiteral("C\u1ea5u H\u00ecnh");
    // Rows with an empty string require the widget's text property to be empty.
    QTest::newRow("toolButton_fan_1") << QString();
    QTest::newRow("lblCurrentProcess") << QStringLiteral("Hi\u1ec7n t\u1ea1i");
    QTest::newRow("lblTotalProcess") << QStringLiteral("To\u00e0n b\u1ed9");
    QTest::newRow("label") << QString();
    QTest::newRow("btnOpenAutoPK") << QStringLiteral("Auto PK");
    QTest::newRow("tia2") << QString();
    QTest::newRow("since") << QString();
    QTest::newRow("tia1") << QString();
    QTest::newRow("since_2") << QString();
}

void TestUpdaterForm::texts()
{
    QFETCH(QString, text);
    // findChild searches recursively here, and property() goes through the meta-object, so labels
    // and buttons are read the same way; a widget without a text property reads as an empty
    // string.
    QObject *widget =
        ui.centralWidget->findChild<QObject *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->property("text").toString(), text);
}

void TestUpdaterForm::styleSheets_data()
{
    QTest::addColumn<QString>("styleSheet");

    const QString status = QStringLiteral(
        "QLabel{background:transparent;color:#163d32;font:bold 12px \"Times New Roman\";}");
    const QString action = QStringLiteral(
        "QPushButton{background:transparent;border:0;color:#fff0c0;font:bold 20px \"Times New "
        "Roman\";padding:0;} QPushButton:hover{background:rgba(255,240,170,32);border-radius:12px;"
        "color:#ffffff;} QPushButton:pressed{padding-top:2px;background:rgba(13,60,47,35);} "
        "QPushButton:disabled{color:#b5aa89;}");
    const QString windowButton = QStringLiteral(
        "QPushButton{background:transparent;border:0;color:#ffe4a5;font:bold 25px Tahoma;} "
        "QPushButton:hover{background:rgba(255,230,130,60);border-radius:12px;}");
    const QString radio = QStringLiteral(
        "QRadioButton{background:transparent;color:#163d32;font:bold 13px \"Times New Roman\";"
        "spacing:8px;} QRadioButton::indicator{width:16px;height:16px;border:2px solid #c49b4d;"
        "border-radius:9px;background:#fff7df;} QRadioButton::indicator:checked{background:"
        "qradialgradient(cx:.4,cy:.35,radius:.6,stop:0 white,stop:.22 #67ffe1,stop:.5 #00bfa5,"
        "stop:1 #005d53);} QRadioButton:hover{color:#bd8d26;}");
    const QString process = QStringLiteral(
        "QPushButton{color:#dfc78f;border:0;background:transparent;text-align:left;font:12px "
        "Tahoma;}");

    // The centralWidget row is reachable because styleSheets searches from the window.
    // releaseNotes and toolButton_fan_1 must have no sheet, and streamedMessages has no row.
    QTest::newRow("centralWidget") << QStringLiteral(
        "QWidget#centralWidget{background:transparent;border:0;} QLabel{color:#dfd7bf;}");
    QTest::newRow("lblUpdateMsg2") << status;
    QTest::newRow("releaseNotes") << QString();
    QTest::newRow("btnStartGame") << QStringLiteral(
        "QPushButton{background:transparent;border:0;color:#633503;font:bold 31px \"Times New "
        "Roman\";padding:0;} QPushButton:hover{background:rgba(255,240,170,32);border-radius:12px;"
        "color:#8c4400;} QPushButton:pressed{padding-top:2px;background:rgba(13,60,47,35);} "
        "QPushButton:disabled{color:#b5aa89;}");
    QTest::newRow("lblUpdateMsg1") << status;
    QTest::newRow("btnStartStop") << action;
    QTest::newRow("btnExit") << windowButton;
    QTest::newRow("webView") << QStringLiteral("QWebView{background:transparent;border:0;}");
    QTest::newRow("btnHide") << windowButton;
    QTest::newRow("btnBatAuto") << action;
    QTest::newRow("downloadProgress_Total") << QStringLiteral(
        "QProgressBar{background:transparent;border:0;padding:0;} QProgressBar::chunk{background:"
        "qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #8cffe9,stop:.5 #00d7bb,stop:1 #007d73);"
        "border-radius:5px;}");
    QTest::newRow("downloadProgress_Current") << QStringLiteral(
        "QProgressBar{border:1px solid #7e795c;background:#071b21;color:transparent;} "
        "QProgressBar::chunk{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #8c753c,stop:1 "
        "#ebd49a);}");
    QTest::newRow("rbtnResolution1024") << radio;
    QTest::newRow("rbtnResolution800") << radio;
    QTest::newRow("btnOpenConfigDlg") << action;
    QTest::newRow("toolButton_fan_1") << QString();
    QTest::newRow("lblCurrentProcess") << process;
    QTest::newRow("lblTotalProcess") << process;
    // The comparison is on exact text, so the newlines, tab and spacing in this sheet must stay as
    // they are even though they change nothing on screen.
    QTest::newRow("label") << QStringLiteral(
        "QLabel\n{\n\tmargin:0;\n\tborder :0;\n border-radius: 10px;\n}");
    QTest::newRow("btnOpenAutoPK") << action;
    QTest::newRow("tia2") << QStringLiteral(
        "QLabel { \nbackground: url(:/data/Res/UI_ORVANTHELIS_NET/tia2.png);\nbackground-repeat: "
        "no-repeat;\ncolor: #f4cf8f;\n }");
    QTest::newRow("since") << QStringLiteral(
        "image:url(:/data/Res/UI_ORVANTHELIS_NET/banquyen.png)");
    QTest::newRow("tia1") << QStringLiteral(
        "QLabel { \nbackground: url(:/data/Res/UI_ORVANTHELIS_NET/tia1.png);\nbackground-repeat: "
        "no-repeat;\ncolor: #f4cf8f;\n }");
    QTest::newRow("since_2") << QStringLiteral(
        "image:url(:/data/Res/UI_ORVANTHELIS_NET/since.png)");
}

void TestUpdaterForm::styleSheets()
{
    QFETCH(QString, styleSheet);
    // Searches the whole window, unlike widgets(), so centralWidget itself and any nested widget
    // can be named by a row.
    QWidget *widget = window->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->styleSheet(), styleSheet);
}

void TestUpdaterForm::fonts_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");

    const int inherited = inheritedSize;
    // Weights use Qt 5's scale, where 50 is normal and 75 is bold.
    QTest::newRow("lblUpdateMsg2") << 8 << 75 << false;
    QTest::newRow("lblUpdateMsg1") << 8 << 75 << false;
    QTest::newRow("releaseNotes") << 10 << 50 << false;
    QTest::newRow("btnStartGame") << 12 << 75 << false;
    QTest::newRow("btnStartStop") << inherited << 75 << false;
    QTest::newRow("btnExit") << inherited << 75 << false;
    QTest::newRow("btnOpenConfigDlg") << inherited << 50 << false;
    QTest::newRow("btnOpenAutoPK") << inherited << 50 << false;
    QTest::newRow("downloadProgress_Current") << 8 << 9 << false;
}

// Style sheets override fonts and palettes on screen; the form's own values lie beneath.
void TestUpdaterForm::clearStyleSheets()
{
    // The window's own sheet is already empty, as windowProperties checks, so only centralWidget
    // and its descendants need clearing.
    ui.centralWidget->setStyleSheet(QString());
    for (QWidget *widget : ui.centralWidget->findChildren<QWidget *>())
        widget->setStyleSheet(QString());
}

void TestUpdaterForm::fonts()
{
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    QFETCH(bool, italic);

    clearStyleSheets();
    QWidget *widget = window->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    // Inherited rows skip only the size; weight and italic are still checked.
    if (pointSize != inheritedSize)
        QCOMPARE(widget->font().pointSize(), pointSize);
    QCOMPARE(widget->font().weight(), weight);
    QCOMPARE(widget->font().italic(), italic);
    if (widget == ui.downloadProgress_Current)
        QCOMPARE(widget->font().family(), QStringLiteral("MS Shell Dlg 2"));
}

void TestUpdaterForm::palettes()
{
    clearStyleSheets();
    // Both status labels must carry this one color for window text, text and button text in every
    // group: 18 comparisons across two labels, three groups and three roles.
    const QColor statusColor(244, 207, 143);
    for (QWidget *label :
         {static_cast<QWidget *>(ui.lblUpdateMsg1), static_cast<QWidget *>(ui.lblUpdateMsg2)}) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                QCOMPARE(label->palette().color(group, role), statusColor);
        }
    }

    // releaseNotes' palette is the reference, and streamedMessages must equal it as a whole, not
    // just in the colors checked. A NoBrush base means no background fill is painted behind the
    // text.
    const QPalette browser = ui.releaseNotes->palette();
    QCOMPARE(browser.color(QPalette::Active, QPalette::Text), QColor(202, 202, 202));
    QCOMPARE(browser.color(QPalette::Disabled, QPalette::Text), QColor(120, 120, 120));
    QCOMPARE(browser.color(QPalette::Disabled, QPalette::BrightText), QColor(202, 202, 202));
    QCOMPARE(browser.color(QPalette::Inactive, QPalette::ButtonText), QColor(200, 200, 200));
    QCOMPARE(browser.brush(QPalette::Active, QPalette::Base).style(), Qt::NoBrush);
    QCOMPARE(ui.streamedMessages->palette(), browser);
    QCOMPARE(ui.releaseNotes->frameShape(), QFrame::NoFrame);
    QCOMPARE(ui.releaseNotes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(ui.releaseNotes->document()->isEmpty());
    QVERIFY(ui.streamedMessages->document()->isEmpty());
}

void TestUpdaterForm::progressBars()
{
    QCOMPARE(ui.downloadProgress_Total->value(), 0);
    QCOMPARE(ui.downloadProgress_Total->minimum(), 0);
    QCOMPARE(ui.downloadProgress_Total->maximum(), 100);
    QVERIFY(!ui.downloadProgress_Total->isTextVisible());
    QCOMPARE(ui.downloadProgress_Total->focusPolicy(), Qt::NoFocus);
    QCOMPARE(ui.downloadProgress_Total->format(), QStringLiteral("%p%"));
    QCOMPARE(ui.downloadProgress_Current->format(), QStringLiteral("%p%"));
    QCOMPARE(ui.lblUpdateMsg2->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // lblUpdateMsg1 is compared with the default alignment of a freshly made QLabel, so the form
    // must leave its alignment unchanged.
    QCOMPARE(ui.lblUpdateMsg1->alignment(), QLabel().alignment());
    QCOMPARE(ui.webView->url(), QUrl(QStringLiteral("about:blank")));
}

void TestUpdaterForm::radioButtonsExcludeEachOther()
{
    // Both radio buttons share centralWidget as their parent and are auto-exclusive, so checking
    // the 800 one must clear the 1024 one.
    QVERIFY(ui.rbtnResolution1024->isChecked());
    QVERIFY(!ui.rbtnResolution800->isChecked());
    ui.rbtnResolution800->setChecked(true);
    QVERIFY(!ui.rbtnResolution1024->isChecked());
}

QTEST_MAIN(TestUpdaterForm)
#include "tst_updaterform.moc"
