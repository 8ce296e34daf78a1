#include "platform/Diagnostics.h"

namespace platform {

// Below critical, so nothing is shown unless a rule switches the category on.
Q_LOGGING_CATEGORY(lcModule, "talvenor.module", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcSpeech, "talvenor.speech", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcHotKey, "talvenor.hotkey", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcRequest, "talvenor.request", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcSettings, "talvenor.settings", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcFont, "talvenor.font", QtCriticalMsg)

} // namespace platform
