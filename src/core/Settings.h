// The settings file "abdata.ini" in the data folder and the in-memory settings record.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The loaded settings; everything starts false / 0.
struct SettingsRecord {
    bool VoiceEnabled = false;
    int VoiceMode = 0;
    bool HotKeyEnabled = false;
    int Transparency = 0;
    bool EffectsEnabled = false;
    // Our addition: the lesson's draw goes in rounds without repeats.
    bool NoRepeats = false;
    // Our addition: the floating draw button over every window.
    bool FloatingButton = false;

    bool operator==(const SettingsRecord &) const = default;
};

// Where each setting is stored: one section per setting, one key in it.
struct SettingKey {
    const char *section;
    const char *key;
};
inline constexpr SettingKey kVoiceEnabledKey{"yuyin", "A"};
inline constexpr SettingKey kVoiceModeKey{"fangshi", "B"};
inline constexpr SettingKey kHotKeyEnabledKey{"kuaijie", "C"};
inline constexpr SettingKey kTransparencyKey{"toumingdu", "D"};
inline constexpr SettingKey kEffectsEnabledKey{"texiao", "F"};
inline constexpr SettingKey kNoRepeatsKey{"buchongfu", "G"};
inline constexpr SettingKey kFloatingButtonKey{"xuanfu", "H"};
// Where the floating button stands: "x,y", its corner in screen pixels; written when a drag ends.
inline constexpr SettingKey kFloatingPlaceKey{"xuanfuweizhi", "I"};

// One value, at most 255 bytes of the file's GBK; `defaultValue` when the key is absent.
QString ReadSetting(const QString &path, std::string_view section, std::string_view key,
                    const QString &defaultValue);

// Creates the file and the section when missing; the value is written as GBK. False when
// the write failed.
bool WriteSetting(const QString &path, std::string_view section, std::string_view key,
                  const QString &value);

// True exactly for the text "真"; every other text, the empty one included, is false.
bool SettingToBool(const QString &text);

// The texts written for true and false.
QString SettingTrueText();
QString SettingFalseText();

// Whether something unusable stands at the settings file's name: a folder, a pipe, a device,
// an unreadable file or one far larger than any settings file. It is then neither parsed nor
// replaced: every setting reads as its default and every write fails, and nothing is deleted.
bool SettingsFileDamaged(const QString &path);

// Reads every setting from the file at `path`; absent values keep their defaults.
SettingsRecord ReadSettingsFile(const QString &path);

// Fills the process-wide AppSettings from the settings file. Writes nothing.
void LoadSettings();
