/*
 * Test fixture that builds the launcher window and its form, then wires their reactions in the
 * same order the program uses at start-up.
 */
#ifndef WIREDLAUNCHER_H
#define WIREDLAUNCHER_H

#include "conditiontimeout.h"
#include "demodownload.h"
#include "demowindow.h"
#include "launcher.h"
#include "reactions.h"
#include "vemraoskeltiralomotion.h"

#include <QTimer>
#include <QtTest>

// The window, its form and the demo download's state, assembled and wired as at start-up.
struct WiredLauncher
{
    WiredLauncher()
    {
        // Wiring runs after assembly so the connections reach finished widgets; all four members
        // already exist before this body runs.
        assembleLauncher(window, ui);
        connectReactions(window, ui, progressTimer, demoProgress);
    }

    VemraOskelTiraloMotion *backdrop()
    {
        // Returns null when no widget carries the backdrop's object name.
        return static_cast<VemraOskelTiraloMotion *>(
            window.findChild<QWidget *>(backdropObjectName(), Qt::FindChildrenRecursively));
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window, conditionTimeoutMs);
    }

    DemoWindow window;
    Ui_Updater ui;
    QTimer progressTimer;
    int demoProgress = finishedPercent;
};

#endif // WIREDLAUNCHER_H
