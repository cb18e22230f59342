#ifndef QZDOCSPREVIEWREVIEW_H
#define QZDOCSPREVIEWREVIEW_H

#include <QObject>

class QWidget;

// Reviews the invisible launcher window: its texts and fonts, 24 captured frames and
// whether the backdrop moves; writes "runtime.json" and ends the event loop.
class QzdocsPreviewReview : public QObject
{
public:
    explicit QzdocsPreviewReview(QWidget *window);
    ~QzdocsPreviewReview() override;
};

#endif // QZDOCSPREVIEWREVIEW_H
