#ifndef QZDOCSPREVIEWREVIEW_H
#define QZDOCSPREVIEWREVIEW_H

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QTimer>

class QFont;
class QJsonArray;
class QWidget;

// Reviews the invisible launcher window: its texts and fonts, a series of captured frames and
// whether the backdrop moves; writes "runtime.json" and ends the event loop.
class QzdocsPreviewReview : public QObject
{
public:
    explicit QzdocsPreviewReview(QWidget *window);
    ~QzdocsPreviewReview() override;

private:
    friend class BenchReview;
    friend class TestReview;
    friend class TestReviewTexts;

    void beginReview();
    void captureFrame();
    // Lists the visible texts, checks them and masks the areas the frame hashes must ignore.
    void reviewTexts();
    void checkText(const QString &text, const QFont &font, const QString &widgetName,
                   QJsonArray &issues, QSet<QString> &families) const;

    QWidget *reviewedWindow;
    QTimer captureTimer;
    QString outputDir;
    QRegion textMask;
    QSet<QByteArray> frameHashes;
    QJsonObject report;
    int frameCount = 0;
};

#endif // QZDOCSPREVIEWREVIEW_H
