/*
 * Implements the command-line modes that inspect the shown launcher without a user. Each mode
 * freezes the backdrop's animation at a chosen time through fixedTimeMs, delivers pending events
 * and grabs the window into a pixmap. Verification clicks the form, simulates a drag and compares
 * two frames, then writes each check to verification.json. Motion export saves evenly spaced
 * frames, and snapshot saves one frame under a file name not yet taken. Each mode returns one of
 * the HeadlessExitCode values.
 */
#include "headlessmodes.h"

#include "demodownload.h"
#include "demowindow.h"
#include "ui_updater.h"
#include "vemraoskeltiralomotion.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include <iterator>

namespace {

constexpr int motionFrameCount = 30;
constexpr int motionFrameNumberWidth = 2;
constexpr int motionFrameSpacingMs = 100;
constexpr int snapshotTimeMs = 1200;
constexpr int firstComparedTimeMs = 0;
constexpr int secondComparedTimeMs = 1400;
constexpr QPoint dragStart(600, 150);
// The drag check expects the window to end up exactly this far from where it started.
constexpr QPoint dragDistance(35, 25);

void freezeAt(VemraOskelTiraloMotion &backdrop, int timeMs)
{
    backdrop.fixedTimeMs = timeMs;
    backdrop.update();
    // Delivers the update request and any other pending events, so the window reflects the frozen
    // time before the caller grabs it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QPixmap grabAt(DemoWindow &window, VemraOskelTiraloMotion &backdrop, int timeMs)
{
    freezeAt(backdrop, timeMs);
    return window.grab();
}

bool radiosExcludeEachOther(Ui_Updater &ui)
{
    ui.rbtnResolution800->click();
    // Each click must check its own radio and uncheck the other; the pair ends with 1024 checked,
    // as assembleLauncher leaves it.
    const bool first = ui.rbtnResolution800->isChecked() && !ui.rbtnResolution1024->isChecked();
    ui.rbtnResolution1024->click();
    return first && ui.rbtnResolution1024->isChecked() && !ui.rbtnResolution800->isChecked();
}

// Two clicks with no event in between: the download starts and stops before its first tick.
bool startStopLabelsFollow(Ui_Updater &ui, const QTimer &progressTimer)
{
    ui.btnStartStop->click();
    const bool first = progressTimer.isActive() && ui.btnStartStop->text() == startStopText(true);
    ui.btnStartStop->click();
    return first && !progressTimer.isActive() && ui.btnStartStop->text() == startStopText(false);
}

bool bottomButtonsInOrder(Ui_Updater &ui)
{
    const QWidget *const leftToRight[] = {ui.btnOpenAutoPK, ui.btnBatAuto, ui.btnStartGame,
                                          ui.btnOpenConfigDlg, ui.btnStartStop};
    for (size_t i = 1; i < std::size(leftToRight); ++i) {
        // Each button's right edge must lie left of the next one's x, so touching or overlapping
        // neighbours fail: a right edge of 199 before an x of 200 passes, while 200 before 200
        // fails.
        if (leftToRight[i - 1]->geometry().right() >= leftToRight[i]->x())
            return false;
    }
    return true;
}

bool windowFollowsDrag(DemoWindow &window, Ui_Updater &ui)
{
    const QPoint before = window.pos();
    // The global positions come from the window, and the filter moves the window by the global
    // difference between press and move, which here is dragDistance.
    const QPointF pressGlobal = window.mapToGlobal(dragStart);
    const QPointF releaseGlobal = pressGlobal + dragDistance;
    const QPointF releaseLocal = QPointF(dragStart + dragDistance);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(dragStart), pressGlobal, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The move reports the left button as held; without it the filter would end the drag instead
    // of following.
    QMouseEvent move(QEvent::MouseMove, releaseLocal, releaseGlobal, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, releaseLocal, releaseGlobal, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ui.centralWidget, &press);
    QCoreApplication::sendEvent(ui.centralWidget, &move);
    QCoreApplication::sendEvent(ui.centralWidget, &release);

    // For example, a window at (100, 80) must end at (135, 105).
    return window.pos() == before + dragDistance;
}

bool animationChangesPixels(DemoWindow &window, VemraOskelTiraloMotion &backdrop)
{
    const QImage first = grabAt(window, backdrop, firstComparedTimeMs).toImage();
    const QImage second = grabAt(window, backdrop, secondComparedTimeMs).toImage();
    // Frames frozen at 0 ms and 1400 ms must differ in at least one pixel for the backdrop to
    // count as animated.
    return first != second;
}

// A file, a directory or a link of that name takes the number; a link that leads nowhere too,
// since saving through it would write outside the current directory.
QString firstFreeSnapshotName()
{
    // The loop has no upper bound and ends at the first number whose name is free.
    for (int number = 1;; ++number) {
        QString name = QStringLiteral("VEMRA_OSKEL_TIRALO_BRENKA_demo_ver_%1.png").arg(number);
        const QFileInfo candidate(name);
        if (!candidate.exists() && !candidate.isSymLink())
            return name;
    }
}

} // namespace

int runVerify(DemoWindow &window, Ui_Updater &ui, const QTimer &progressTimer,
              VemraOskelTiraloMotion &backdrop)
{
    const bool exclusiveRadios = radiosExcludeEachOther(ui);
    const bool startStopLabels = startStopLabelsFollow(ui, progressTimer);
    const bool fiveButtonsOrder = bottomButtonsInOrder(ui);
    const bool windowDrag = windowFollowsDrag(window, ui);
    const bool animationChanges = animationChangesPixels(window, backdrop);
    // Only checks that the window has some icon set.
    const bool customIcon = !window.windowIcon().isNull();
    const bool passed = exclusiveRadios && startStopLabels && fiveButtonsOrder && windowDrag
        && animationChanges && customIcon;

    const QJsonObject results{
        {QStringLiteral("exclusive_radios"), exclusiveRadios},
        {QStringLiteral("start_stop_labels"), startStopLabels},
        {QStringLiteral("five_buttons_order"), fiveButtonsOrder},
        {QStringLiteral("window_drag"), windowDrag},
        {QStringLiteral("animation_changes_pixels"), animationChanges},
        {QStringLiteral("custom_icon"), customIcon},
        {QStringLiteral("passed"), passed},
    };
    QFile report(QStringLiteral("verification.json"));
    // If the report cannot be opened, it is skipped without notice; the exit code still reflects
    // the checks.
    if (report.open(QIODevice::WriteOnly))
        report.write(QJsonDocument(results).toJson(QJsonDocument::Indented));

    // Exit code 0 on a pass, otherwise 2.
    return passed ? HeadlessSuccess : VerificationFailed;
}

int runMotionExport(DemoWindow &window, VemraOskelTiraloMotion &backdrop)
{
    for (int frame = 0; frame < motionFrameCount; ++frame) {
        // Numbers are padded to two digits, giving motion-00.png through motion-29.png at 0, 100,
        // … 2900 ms.
        const QString fileName = QStringLiteral("motion-%1.png")
                                     .arg(frame, motionFrameNumberWidth, 10, QLatin1Char('0'));
        // The first frame that fails to save ends the export with exit code 3; frames already
        // saved stay on disk.
        if (!grabAt(window, backdrop, frame * motionFrameSpacingMs).save(fileName))
            return MotionFrameNotSaved;
    }
    return HeadlessSuccess;
}

int runSnapshot(DemoWindow &window, VemraOskelTiraloMotion &backdrop)
{
    // The backdrop is frozen at 1200 ms before the file name is picked and the window grabbed.
    freezeAt(backdrop, snapshotTimeMs);
    const QString fileName = firstFreeSnapshotName();
    return window.grab().save(fileName) ? HeadlessSuccess : SnapshotNotSaved;
}
