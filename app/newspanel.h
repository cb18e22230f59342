#ifndef NEWSPANEL_H
#define NEWSPANEL_H

#include <QByteArray>
#include <QString>

class QWebView;

// The news list, with "%1" where the text colour goes.
QString newsDocument();

// The user style sheet that forces the news panel's lettering over the document's own rules.
QByteArray newsStyleSheet();

// Makes the view's page transparent over the backdrop and injects the news style sheet.
void styleNewsView(QWebView *view);

// Loads the news list in the given text colour and keeps every link click in the program.
void loadNews(QWebView *view, const QString &textColor);

#endif // NEWSPANEL_H
