#ifndef DEMOWINDOW_H
#define DEMOWINDOW_H

#include <QMainWindow>
#include <QPoint>

// The launcher's frameless, translucent top-level window. It drags itself by the left
// mouse button through an event filter on the whole application, so a press on any of
// its plain widgets grabs the window before the widget sees it.
class DemoWindow : public QMainWindow
{
public:
    DemoWindow();
    ~DemoWindow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool dragging = false;
    QPoint dragOffset;
};

// With "--qzdocs-review" on the command line: keeps the window invisible and schedules
// the review of it. Otherwise changes nothing.
void armReviewMode(DemoWindow *window);

#endif // DEMOWINDOW_H
