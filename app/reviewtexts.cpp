/*
 * Checks the visible texts of the reviewed window for damaged encoding and missing glyphs, and
 * marks the areas that frame hashing must ignore. reviewTexts walks every descendant widget that
 * is visible within the window. It takes the text of buttons and labels and the news view's plain
 * text, and hands each nonempty text to checkText. It also adds a margin-padded rectangle to
 * textMask for each button, web view and progress bar and for each label with text. checkText lays
 * a text out in its widget's font and inspects the glyph runs, collecting font families and
 * flagging glyph index 0. Before capture starts, the findings go into the report under font and
 * news keys.
 */
#include "reviewtexts.h"

#include "qzdocspreviewreview.h"

#include <QAbstractButton>
#include <QFont>
#include <QGlyphRun>
#include <QJsonArray>
#include <QLabel>
#include <QList>
#include <QProgressBar>
#include <QRawFont>
#include <QTextLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {

constexpr int newsTooShortLength = 14;
constexpr int newsSnippetLength = 120;
constexpr int damagedTextQuoteLength = 60;
constexpr int maskMargin = 8;
constexpr qreal layoutLineWidth = 10000.0;
constexpr quint32 missingGlyphIndex = 0;

bool inRange(ushort unit, ushort first, ushort last)
{
    return unit >= first && unit <= last;
}

} // namespace

// The patterns are UTF-8 bytes that were read back one per character, as Latin-1 or
// Windows-1252.
bool looksLikeMojibake(const QString &text)
{
    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        const ushort c = text.at(i).unicode();
        // The replacement character; C1 controls from continuation bytes 80..9F; lead bytes
        // C4 and C6 of Ă, Đ, Ĩ, Ơ, Ư and their neighbours.
        if (c == QChar::ReplacementCharacter || inRange(c, 0x80, 0x9F) || c == 0xC4 || c == 0xC6)
            return true;
        // Pair checks need a next character, so they stop one short of the end.
        if (i + 1 < length) {
            const ushort d = text.at(i + 1).unicode();
            // E1 BA and E1 BB begin the Vietnamese letters with tone marks.
            if (c == 0xE1 && (d == 0xBA || d == 0xBB))
                return true;
            if (c == 0xC2 && inRange(d, 0xA0, 0xBF))
                return true;
            // E2 80 begins dashes, quotation marks and the ellipsis; 0x80 is U+20AC in 1252.
            if (c == 0xE2 && d == 0x20AC)
                return true;
            if (c == 0xC3
                && (inRange(d, 0x80, 0xBF) || inRange(d, 0xE0, 0xFF) || inRange(d, 0x152, 0x192)
                    || inRange(d, 0x2018, 0x203A)))
                return true;
        }
        // The byte order mark EF BB BF.
        if (i + 2 < length && c == 0xEF && text.at(i + 1).unicode() == 0xBB
            && text.at(i + 2).unicode() == 0xBF)
            return true;
    }
    // An empty string, or one with none of these patterns, passes.
    return false;
}

void QzdocsPreviewReview::reviewTexts()
{
    QJsonArray issues;
    QJsonArray texts;
    QSet<QString> families;
    bool newsFound = false;
    bool newsOk = false;
    QString snippet;

    const QList<QWidget *> widgets =
        reviewedWindow->findChildren<QWidget *>(QString(), Qt::FindChildrenRecursively);
    for (QWidget *widget : widgets) {
        // Visibility is judged relative to the window, so a widget counts even while the window
        // itself is not shown.
        if (!widget->isVisibleTo(reviewedWindow))
            continue;

        const auto *button = qobject_cast<QAbstractButton *>(widget);
        const auto *label = qobject_cast<QLabel *>(widget);
        const auto *webView = qobject_cast<QWebView *>(widget);
        QString text;
        // Buttons are tried first, then labels, then web views; any other widget gives an empty
        // text and is neither checked nor listed.
        if (button)
            text = button->text();
        else if (label)
            text = label->text();
        else if (webView)
            text = webView->page()->mainFrame()->toPlainText();

        if (webView) {
            newsFound = true;
            const QString trimmed = text.trimmed();
            // The news counts as readable only if its trimmed text is longer than 14 characters
            // and shows no mojibake. With several web views, any one that passes sets newsOk,
            // while the snippet comes from the last one.
            if (trimmed.size() > newsTooShortLength && !looksLikeMojibake(trimmed))
                newsOk = true;
            snippet = trimmed.left(newsSnippetLength);
        }

        if (!text.isEmpty()) {
            checkText(text, widget->font(), widget->objectName(), issues, families);
            texts.append(text);
        }

        // Progress bars are masked even though they give no text here; labels without text stay in
        // the hashed background.
        if (button || webView || qobject_cast<QProgressBar *>(widget)
            || (label && !text.isEmpty())) {
            const QPoint topLeft = widget->mapTo(reviewedWindow, QPoint(0, 0));
            // Example: a 100×30 button at (20, 40) masks the 116×46 rectangle starting at (12,
            // 32).
            textMask += QRect(topLeft.x() - maskMargin, topLeft.y() - maskMargin,
                              widget->width() + 2 * maskMargin, widget->height() + 2 * maskMargin);
        }
    }

    QJsonArray familyNames;
    for (const QString &family : families)
        familyNames.append(family);

    report[QStringLiteral("font_missing")] = issues;
    report[QStringLiteral("font_families")] = familyNames;
    report[QStringLiteral("visible_texts")] = texts;
    report[QStringLiteral("font_ok")] = issues.isEmpty();
    // False when no visible web view was found.
    report[QStringLiteral("news_ok")] = newsFound && newsOk;
    report[QStringLiteral("news_snippet")] = snippet;
}

void QzdocsPreviewReview::checkText(const QString &text, const QFont &font,
                                    const QString &widgetName, QJsonArray &issues,
                                    QSet<QString> &families) const
{
    // Whitespace-only text has no glyphs to check.
    if (text.trimmed().isEmpty())
        return;
    // A replacement character also trips looksLikeMojibake, so such a text yields two issues.
    if (text.indexOf(QChar(QChar::ReplacementCharacter)) >= 0)
        issues.append(widgetName + QStringLiteral(": replacement character"));
    if (looksLikeMojibake(text)) {
        issues.append(widgetName + QStringLiteral(": mojibake encoding (")
                      + text.left(damagedTextQuoteLength) + QLatin1Char(')'));
    }

    QTextLayout layout(text, font);
    layout.beginLayout();
    // The very wide line keeps ordinary texts from wrapping; the loop ends once the text is used
    // up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(layoutLineWidth);
    layout.endLayout();

    // -1, -1 asks for the runs of the whole text; runs split by font, so fallback fonts show up as
    // extra families.
    const QList<QGlyphRun> runs = layout.glyphRuns(-1, -1);
    for (const QGlyphRun &run : runs) {
        families.insert(run.rawFont().familyName());
        // Glyph index 0 is the font's missing-glyph slot; a widget gets one issue for each run
        // that contains it.
        if (run.glyphIndexes().contains(missingGlyphIndex))
            issues.append(widgetName + QStringLiteral(": missing glyph"));
    }
}
