// The process-wide state: what every part of the program shares for the whole run. State that
// one part uses lives with that part (the ticker, the editor, the voice, the hot key with the
// main window). It lives from start-up until ExitCleanup releases it and is touched on the GUI
// thread only.
#pragma once

#include "core/FixedTable.h"
#include "core/Settings.h"

#include <string>
#include <vector>

inline constexpr int kRosterTableSlots = 120;

struct GlobalState {
    // The one settings record of the run: loaded at start-up, passed from main() to the main
    // window, which hands it on to its settings window, its voice and its effects.
    SettingsRecord AppSettings;
    // Full path of the roster file being drawn.
    std::string CurrentRosterPath;
    // Roster files found by the last walk of the class folder.
    int FoundRosterCount = 0;
    // Folder (ending in "\") and file name of each found roster file.
    FixedTable<std::string, kRosterTableSlots> RosterFolderTable;
    FixedTable<std::string, kRosterTableSlots> RosterNameTable;
    // Timer ticks of the current draw.
    int DrawTickCount = 0;
};

GlobalState &Globals();

// Releases the global state. Registered at start-up and called again when the message loop
// ends; whichever call comes first does the work, every later call does nothing.
void ExitCleanup();
