#include "core/Startup.h"

#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/QtChineseGaps.h"
#include "core/Settings.h"
#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <optional>

namespace {

std::optional<int> &RequestedExitCode() {
    static std::optional<int> code;
    return code;
}

} // namespace

void PrepareProcess() {
    InstallChineseTranslations();
    // The global state is made before the exit routine is registered, so at exit the routine
    // runs while the state still exists and the state is destroyed after it.
    Globals();
    std::atexit(ExitCleanup);
    LoadSettings();
    // The settings window and the roster save write into these folders without creating
    // them, so they must exist before the window opens.
    EnsureDataFolders();
}

void InstallChineseTranslations() {
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        return;
    }
    // The default locale names file types in the file dialog ("纯文本文档") and formats
    // whatever asks it for numbers and dates, in Chinese whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *translator = new QTranslator(application); // the application owns it
    // "qt" brings Qt's own modules along: the file dialog, the message boxes' buttons, the
    // text boxes' context menus speak Chinese whatever the system language.
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
    // Installed last, so it is asked first, for the texts the catalogue lacks.
    QCoreApplication::installTranslator(new QtChineseGaps(application));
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
