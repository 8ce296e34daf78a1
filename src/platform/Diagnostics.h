// Logging categories for whoever maintains the program: failures the teacher is not told
// about (the program goes on without the part) are logged here. All are off by default;
// QT_LOGGING_RULES="talvenor.*=true" switches them on.
#pragma once

#include <QLoggingCategory>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcModule)   // talvenor.module: the web-view module or script host
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)   // talvenor.speech: the speech engine
Q_DECLARE_LOGGING_CATEGORY(lcHotKey)   // talvenor.hotkey: the global hot key
Q_DECLARE_LOGGING_CATEGORY(lcRequest)  // talvenor.request: web requests that failed
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // talvenor.settings: settings that were not written
Q_DECLARE_LOGGING_CATEGORY(lcFont)     // talvenor.font: fonts for every name that are missing

} // namespace platform
