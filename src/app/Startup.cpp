#include "app/Startup.h"

#include "app/Folders.h"
#include "app/GlobalState.h"
#include "app/Settings.h"
#include "platform/EventWait.h"

#include <QCoreApplication>
#include <cstdlib>
#include <optional>

namespace {

std::optional<int> &RequestedExitCode() {
    static std::optional<int> code;
    return code;
}

} // namespace

void PrepareProcess() {
    Globals().SpeechEngine = CreateSystemVoice();
    std::atexit(ExitCleanup);
    LoadSettings();
    // The settings window and the roster save write into these folders without creating
    // them, so they must exist before the window opens.
    EnsureDataFolders();
}

void EndProgram(int exitCode) {
    RequestedExitCode() = exitCode;
    MarkProgramEnding();
    QCoreApplication::exit(exitCode);
}

bool EndRequested() {
    return RequestedExitCode().has_value();
}

int RunMessageLoop() {
    const int code = EndRequested() ? *RequestedExitCode() : QCoreApplication::exec();
    ExitCleanup();
    return code;
}
