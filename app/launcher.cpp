/*
 * Fills the hidden window with the generated form and dresses it: a backdrop on the central
 * widget, a transparent news list, 1024 checked, the icon, the title and a download shown as
 * finished.
 */
#include "launcher.h"

#include "demodownload.h"
#include "demowindow.h"
#include "newspanel.h"
#include "vemraoskeltiralomotion.h"

#include <QIcon>

void assembleLauncher(DemoWindow &window, Ui_Updater &ui)
{
    // The form must be built first, because every later step uses its widgets.
    ui.setupUi(&window);
    installBackdrop(ui.centralWidget);
    styleNewsView(ui.webView);
    const QString newsTextColor = QStringLiteral("#163d32");
    loadNews(ui.webView, newsTextColor);
    ui.rbtnResolution1024->setChecked(true);
    window.setWindowIcon(QIcon(QStringLiteral(":/theme/icon.png")));
    window.setWindowTitle(QStringLiteral("Vemra Oskel Tiralo · Tiralo Brenka · Preview"));
    ui.downloadProgress_Total->setValue(finishedPercent);
    ui.lblUpdateMsg1->setText(progressStatusText(finishedPercent));
    ui.lblUpdateMsg2->setText(percentText(finishedPercent));
}
