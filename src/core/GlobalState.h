// The process-wide state: what every part of the program shares for the whole run. State that
// one part uses lives with that part (the ticker, the editor, the voice, the hot key with the
// main window). It lives from start-up until ExitCleanup releases it and is touched on the GUI
// thread only.
#pragma once

#include "core/Settings.h"

struct GlobalState {
    // The one settings record of the run: loaded at start-up, passed from main() to the main
    // window, which hands it on to its settings window, its voice and its effects.
    SettingsRecord AppSettings;
};

GlobalState &Globals();

// Releases the global state. Registered at start-up and called again when the message loop
// ends; whichever call comes first does the work, every later call does nothing.
void ExitCleanup();
