// The process-wide state. It lives from start-up until ExitCleanup releases it and is touched
// on the GUI thread only.
#pragma once

#include "core/Settings.h"

#include <QString>
#include <QStringList>

struct GlobalState {
    SettingsRecord AppSettings;
    // Identifier of the registered global hot key; 0 when none is registered.
    int HotKeyId = 0;
    // 0: the ticker shows recommendation entries; 1: the fixed announcement.
    int TickerMode = 0;
    // Base name of the last imported roster file: the class name a save uses by default.
    QString ImportedClassName;
    // Whether the save-name box has been pressed once in this run.
    bool SaveNameBoxPressed = false;
    QStringList TickerItems;
    QStringList TickerLinks;
    int TickerIndex = 0;
    int TickerCount = 0;
    // The last usage count read from the counter service.
    QString LastUsageCount;
};

GlobalState &Globals();

// Releases the global state. Registered at start-up and called again when the message loop
// ends; whichever call comes first does the work, every later call does nothing.
void ExitCleanup();
