#include "qzdocspreviewreview.h"

#include <QWidget>

QzdocsPreviewReview::QzdocsPreviewReview(QWidget *window)
    : QObject(window)
{ }

QzdocsPreviewReview::~QzdocsPreviewReview() = default;
