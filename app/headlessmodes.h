#ifndef HEADLESSMODES_H
#define HEADLESSMODES_H

class DemoWindow;
class QTimer;
class Ui_Updater;
class VemraOskelTiraloMotion;

// Exit codes of the three modes that check and record the shown window.
enum HeadlessExitCode {
    HeadlessSuccess = 0,
    SnapshotNotSaved = 1,
    VerificationFailed = 2,
    MotionFrameNotSaved = 3,
};

// Drives the window through its self-check and writes "verification.json".
int runVerify(DemoWindow &window, Ui_Updater &ui, const QTimer &progressTimer,
              VemraOskelTiraloMotion &backdrop);

// Saves frames of the backdrop's motion as "motion-<nn>.png", evenly spaced in time.
int runMotionExport(DemoWindow &window, VemraOskelTiraloMotion &backdrop);

// Saves the window under the first free "VEMRA_OSKEL_TIRALO_BRENKA_demo_ver_<n>.png".
int runSnapshot(DemoWindow &window, VemraOskelTiraloMotion &backdrop);

#endif // HEADLESSMODES_H
