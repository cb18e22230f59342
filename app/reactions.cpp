/*
 * Connects the launcher's controls to the demo's behaviour. A timer ticking every 70 ms drives the
 * simulated download: each tick raises the shared percent by one and refreshes the bar, both texts
 * and the button until the percent reaches finishedPercent. The start/stop button restarts from 0
 * or stops. The other bottom buttons and the news links show a tooltip, the config button opens a
 * modal dialog, and the title buttons minimise or close the window.
 */
#include "reactions.h"

#include "demodownload.h"
#include "demowindow.h"
#include "ui_updater.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWebView>

namespace {

constexpr int progressTickMs = 70;
constexpr QPoint tipOffset(0, -12);

} // namespace

void connectReactions(DemoWindow &window, Ui_Updater &ui, QTimer &progressTimer, int &demoProgress)
{
    const auto advanceDemoProgress = [&demoProgress, &ui, &progressTimer] {
        // qMin holds the percent at 100 even if another tick arrives after it got there.
        demoProgress = qMin(demoProgress + 1, finishedPercent);
        const bool finished = demoProgress >= finishedPercent;
        ui.downloadProgress_Total->setValue(demoProgress);
        ui.lblUpdateMsg1->setText(progressStatusText(demoProgress));
        ui.lblUpdateMsg2->setText(percentText(demoProgress));
        ui.btnStartStop->setText(startStopText(!finished));
        // The timer stops on the tick that reaches 100; from 0 that takes 100 ticks, about 7 s.
        if (demoProgress == finishedPercent)
            progressTimer.stop();
    };

    // No resume: every start begins again at 0 %.
    const auto toggleDemoDownload = [&progressTimer, &ui, &demoProgress] {
        if (!progressTimer.isActive()) {
            demoProgress = 0;
            // Only the bar resets at once; both texts keep their old values until the first tick,
            // 70 ms later, shows 1 %.
            ui.downloadProgress_Total->setValue(0);
            ui.btnStartStop->setText(startStopText(true));
            progressTimer.start(progressTickMs);
        } else {
            progressTimer.stop();
            ui.btnStartStop->setText(startStopText(false));
            ui.lblUpdateMsg1->setText(QStringLiteral("Đã dừng tải minh họa"));
        }
    };

    const auto showPreviewTip = [&window](const QWidget *anchor, const QString &text) {
        // Each connection gets its own functor holding the anchor and the text by value; the
        // window is held by reference.
        return [&window, anchor, text] {
            QToolTip::showText(anchor->mapToGlobal(tipOffset), text, &window);
        };
    };

    const auto showConfigDialog = [&window] {
        // Dialog, layout, label and button all live on the stack for the modal run and are
        // destroyed in reverse order, so the widgets leave the dialog before it could delete its
        // children.
        QDialog dialog(&window);
        dialog.setWindowTitle(QStringLiteral("Cấu Hình · Preview"));
        QVBoxLayout layout(&dialog);
        QLabel label(QStringLiteral("Chọn cửa sổ game bằng hai nút radio trên giao diện."));
        layout.addWidget(&label);
        QPushButton okButton(QStringLiteral("Đồng ý"));
        layout.addWidget(&okButton);
        QObject::connect(&okButton, &QAbstractButton::clicked, &dialog, &QDialog::accept);
        dialog.exec();
    };

    // These connections have no context object, so they last as long as their senders.
    QObject::connect(&progressTimer, &QTimer::timeout, advanceDemoProgress);
    QObject::connect(ui.btnStartStop, &QAbstractButton::clicked, toggleDemoDownload);
    QObject::connect(
        ui.btnStartGame, &QAbstractButton::clicked,
        showPreviewTip(ui.btnStartGame, QStringLiteral("Preview · Sẵn sàng vào game")));
    QObject::connect(ui.btnOpenAutoPK, &QAbstractButton::clicked,
                     showPreviewTip(ui.btnOpenAutoPK, QStringLiteral("Preview · Auto PK")));
    QObject::connect(ui.btnBatAuto, &QAbstractButton::clicked,
                     showPreviewTip(ui.btnBatAuto, QStringLiteral("Preview · Auto Train")));
    QObject::connect(ui.btnOpenConfigDlg, &QAbstractButton::clicked, showConfigDialog);
    // The title-bar buttons act on the window directly through its own slots.
    QObject::connect(ui.btnHide, &QAbstractButton::clicked, &window, &QWidget::showMinimized);
    QObject::connect(ui.btnExit, &QAbstractButton::clicked, &window, &QWidget::close);
    QObject::connect(ui.webView, &QWebView::linkClicked,
                     showPreviewTip(ui.webView, QStringLiteral("Tin tức minh họa offline")));
}
