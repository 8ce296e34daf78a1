/*
 * Reads and writes the settings file through the platform's private-profile calls, converting
 * every value between QString and GBK bytes. ReadSettingsFile reads each SettingKey, turning "真"
 * into true and leading digits into ints, and LoadSettings stores the resulting record in the
 * global state.
 */
#include "core/Settings.h"

#include "core/Folders.h"
#include "core/GlobalState.h"
#include "platform/Diagnostics.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCodec.h"
#include "web/TextUtils.h"

using namespace Qt::StringLiterals;

QString ReadSetting(const QString &path, std::string_view section, std::string_view key,
                    const QString &defaultValue) {
    // The 256 is the read size passed to the profile call; the default is encoded to GBK for the
    // call and the answer is decoded back.
    return platform::QStringFromGbk(platform::ReadPrivateProfileString(
        section, key, platform::GbkFromQString(defaultValue), path, 256));
}

bool WriteSetting(const QString &path, std::string_view section, std::string_view key,
                  const QString &value) {
    const bool written =
        platform::WritePrivateProfileString(section, key, platform::GbkFromQString(value), path);
    // A failure is logged with its section, key and path and is also returned, so the caller
    // decides what to show.
    if (!written) {
        qCWarning(platform::lcSettings)
            << "setting not written:" << QByteArray(section.data(), qsizetype(section.size()))
            << QByteArray(key.data(), qsizetype(key.size())) << path;
    }
    return written;
}

bool SettingsFileDamaged(const QString &path) {
    return !platform::ProfileFileUsable(path);
}

QString SettingTrueText() {
    return u"真"_s;
}

QString SettingFalseText() {
    return u"假"_s;
}

bool SettingToBool(const QString &text) {
    return text == SettingTrueText();
}

SettingsRecord ReadSettingsFile(const QString &path) {
    // Every read passes an empty default, so an absent boolean key compares unequal to "真" and
    // reads false.
    auto read = [&path](const SettingKey &where) {
        return ReadSetting(path, where.section, where.key, QString());
    };
    // Numbers are read by their leading ASCII digits, the same in any encoding.
    auto number = [&read](const SettingKey &where) { return TextToInt(read(where).toStdString()); };
    SettingsRecord settings;
    settings.VoiceEnabled = SettingToBool(read(kVoiceEnabledKey));
    settings.VoiceMode = number(kVoiceModeKey);
    settings.HotKeyEnabled = SettingToBool(read(kHotKeyEnabledKey));
    settings.Transparency = number(kTransparencyKey);
    settings.EffectsEnabled = SettingToBool(read(kEffectsEnabledKey));
    settings.NoRepeats = SettingToBool(read(kNoRepeatsKey));
    settings.FloatingButton = SettingToBool(read(kFloatingButtonKey));
    return settings;
}

void LoadSettings() {
    // Replaces the whole record, so any values set before this call are overwritten.
    Globals().AppSettings = ReadSettingsFile(SettingsFilePath());
}
