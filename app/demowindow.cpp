/*
 * Makes the launcher window frameless and translucent and lets the user drag it with the left
 * button anywhere outside buttons and the news view. The constructor installs an application-wide
 * event filter, and the destructor removes it. The filter sees each widget's mouse events before
 * the widget does: a press records an offset, moves follow it, and a release ends it. The
 * constructor also arms review mode.
 */
#include "demowindow.h"

#include "commandline.h"
#include "qzdocspreviewreview.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWebView>

namespace {

// Buttons keep their clicks and the news view its links; neither starts a drag.
bool keepsLeftPress(QObject *watched, const QObject *window)
{
    if (qobject_cast<QAbstractButton *>(watched))
        return true;
    // Walks up the parent chain, so a press on any widget inside a web view is kept, not only one
    // on the view itself; the walk stops at the window.
    for (QObject *object = watched; object && object != window; object = object->parent()) {
        if (qobject_cast<QWebView *>(object))
            return true;
    }
    return false;
}

} // namespace

DemoWindow::DemoWindow()
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    QCoreApplication::instance()->installEventFilter(this);
    armReviewMode(this);
}

DemoWindow::~DemoWindow()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DemoWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Events for widgets whose top-level window is another one, such as the config dialog, pass
    // through untouched.
    if (!watched || !watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return false;

    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease)
        dragging = false;

    if (type == QEvent::MouseMove && dragging) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            move(mouse->globalPos() - dragOffset);
            return true;
        }
        // A move that arrives with the left button already up ends the drag, so a release the
        // filter never saw cannot leave the window following the mouse.
        dragging = false;
    }

    if (type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !keepsLeftPress(watched, this)) {
            dragging = true;
            // Offset from the frame's top-left corner: a press at global (700, 300) on a frame at
            // (100, 150) stores (600, 150), and each later move places the frame at the pointer
            // minus that.
            dragOffset = mouse->globalPos() - frameGeometry().topLeft();
            // Consuming the press keeps the widget under it from ever seeing it.
            return true;
        }
    }

    return QMainWindow::eventFilter(watched, event);
}

void armReviewMode(DemoWindow *window)
{
    if (!hasSwitch(QStringLiteral("--qzdocs-review")))
        return;

    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setWindowOpacity(0.0);
    // The window owns the review; as the context object it also drops the shot if it dies first.
    QTimer::singleShot(0, window, [window] { new QzdocsPreviewReview(window); });
}
