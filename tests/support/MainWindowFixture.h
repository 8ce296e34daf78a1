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
    explicit MainWindowFixture(const SettingsRecord &settings = {})
        : MainWindowFixture(settings, FakeServices()) {}

    // With services of the test's own making (real parts among the fakes).
    MainWindowFixture(const SettingsRecord &settings, FakeServices services)
        : fakes(std::move(services)) {
        EnsureDataFolders();
        Globals() = GlobalState{};
        Globals().AppSettings = settings;
        window.runCreationSequence();
        window.show();
    }

    // A control by its object name, given in UTF-8.
    template <typename T = QWidget> T *find(const char *name) const {
        return window.findChild<T *>(QString::fromUtf8(name));
    }

    TempProgramFiles folder; // first: "ProgramFiles" is set before anything reads it
    FakeServices fakes;
    MainWindow window{*fakes.services};
};
