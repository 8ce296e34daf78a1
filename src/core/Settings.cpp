#include "core/Settings.h"

#include "core/Folders.h"
#include "core/GlobalState.h"
#include "platform/Diagnostics.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCodec.h"
#include "web/TextUtils.h"

std::string ReadSetting(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
    return platform::ReadPrivateProfileString(section, key, defaultValue, path, 256);
}

bool WriteSetting(std::string_view path, std::string_view section, std::string_view key,
                  std::string_view value) {
    const bool written = platform::WritePrivateProfileString(section, key, value, path);
    if (!written) {
        qCWarning(platform::lcSettings)
            << "setting not written:" << QByteArray(section.data(), qsizetype(section.size()))
            << QByteArray(key.data(), qsizetype(key.size()))
            << QByteArray(path.data(), qsizetype(path.size()));
    }
    return written;
}

bool SettingsFileDamaged(std::string_view path) {
    return !platform::ProfileFileUsable(path);
}

const std::string &SettingTrueText() {
    static const std::string text = platform::Gbk("真");
    return text;
}

const std::string &SettingFalseText() {
    static const std::string text = platform::Gbk("假");
    return text;
}

bool SettingToBool(std::string_view text) {
    return text == SettingTrueText();
}

SettingsRecord ReadSettingsFile(std::string_view path) {
    auto read = [path](const SettingKey &where) {
        return ReadSetting(path, where.section, where.key, "");
    };
    SettingsRecord settings;
    settings.VoiceEnabled = SettingToBool(read(kVoiceEnabledKey));
    settings.VoiceMode = TextToInt(read(kVoiceModeKey));
    settings.HotKeyEnabled = SettingToBool(read(kHotKeyEnabledKey));
    settings.Transparency = TextToInt(read(kTransparencyKey));
    settings.EffectsEnabled = SettingToBool(read(kEffectsEnabledKey));
    settings.NoRepeats = SettingToBool(read(kNoRepeatsKey));
    return settings;
}

void LoadSettings() {
    Globals().AppSettings = ReadSettingsFile(SettingsFilePath());
}
