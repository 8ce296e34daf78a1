// The main window as the program creates it, on fake services, in a fresh data folder.
// Header-only: only tests that link the windows include it.
#pragma once

#include "FakeServices.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "ui/MainWindow.h"

#include <QString>

struct MainWindowFixture {
    explicit MainWindowFixture(const SettingsRecord &initial = {})
        : MainWindowFixture(initial, FakeServices()) {}

    // With services of the test's own making (real parts among the fakes).
    MainWindowFixture(const SettingsRecord &initial, FakeServices services)
        : fakes(std::move(services)) {
        EnsureDataFolders();
        Globals() = GlobalState{};
        settings = initial;
        window.runCreationSequence();
        window.show();
    }

    // A control by its object name, given in UTF-8.
    template <typename T = QWidget> T *find(const char *name) const {
        return window.findChild<T *>(QString::fromUtf8(name));
    }

    TempProgramFiles folder; // first: "ProgramFiles" is set before anything reads it
    FakeServices fakes;
    // The record the window reads and its settings window changes: the program-wide one, as
    // main() passes it, since the draw reads that one too.
    SettingsRecord &settings = Globals().AppSettings;
    MainWindow window{*fakes.services, settings};
};
