/*
 * Builds the news list and makes the news web view show it transparently over the backdrop. The
 * document's own rules take the caller's colour. The user style sheet marks every rule !important
 * and uses fixed colours, so it overrides the document's rules and decides the colours actually
 * shown.
 */
#include "newspanel.h"

#include <QBrush>
#include <QPalette>
#include <QUrl>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

QString newsDocument()
{
    // Every "%1" takes the same argument, so a single arg() call colours both the body and the
    // links.
    return QStringLiteral(
        "<html><head><meta charset='utf-8'><style>body{margin:0;background:transparent;color:%1;"
        "font:14px Georgia;}a{display:block;padding:7px 2px;color:%1;text-decoration:none;"
        "border-bottom:1px solid rgba(150,125,65,.25);}a:hover{background:rgba(192,160,80,.15);}"
        "small{float:right;font-size:11px;}</style></head><body>"
        "<a href='demo:news1'><small>18/11</small>◆ Khai mở máy chủ Vemra Oskel</a>"
        "<a href='demo:news2'><small>18/11</small>◆ Sự kiện Orvan Tranh Bá</a>"
        "<a href='demo:news3'><small>17/11</small>◆ Cập nhật phiên bản mới</a></body></html>");
}

QByteArray newsStyleSheet()
{
    const QByteArray textColor = "#402319";
    const QByteArray lineColor = "#b79876";
    return "html,body{background:transparent!important;color:" + textColor
        + "!important;font:14px Georgia!important;} a{background:transparent!important;color:"
        + textColor + "!important;border-color:" + lineColor
        + "!important;} a:hover{background:rgba(166,105,62,.18)!important;} small,.date{color:"
        + textColor + "!important;} li{border-color:" + lineColor + "!important;}";
}

void styleNewsView(QWebView *view)
{
    QPalette palette = view->page()->palette();
    // A transparent base brush keeps the page from filling its own background.
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::transparent, Qt::SolidPattern));
    view->page()->setPalette(palette);
    // With the view not opaque, Qt paints whatever lies behind it first.
    view->setAttribute(Qt::WA_OpaquePaintEvent, false);

    // WebKit reads a user style sheet from a data URL only with exactly this prefix; any
    // other data URL is dropped without a word and the page keeps its own colours.
    const QByteArray styleSheetUrl =
        "data:text/css;charset=utf-8;base64," + newsStyleSheet().toBase64();
    view->settings()->setUserStyleSheetUrl(QUrl::fromEncoded(styleSheetUrl, QUrl::TolerantMode));
}

void loadNews(QWebView *view, const QString &textColor)
{
    view->setHtml(newsDocument().arg(textColor), QUrl());
    // The links point at demo: URLs; with every link delegated, a click only emits linkClicked and
    // the page stays loaded.
    view->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
}
