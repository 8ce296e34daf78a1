/*
 * Reads and writes the program's INI settings through the private-profile routines, and turns
 * their GBK "真"/"假" texts and number texts into a SettingsRecord. LoadSettings reads every key
 * from the settings file at once and stores the record in the global state.
 */
#include "app/Settings.h"

#include "app/Folders.h"
#include "app/GlobalState.h"
#include "platform/Diagnostics.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <climits>

std::string ReadSetting(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
    // Passes 256 as the read size limit; a missing key yields defaultValue.
    return platform::ReadPrivateProfileString(section, key, defaultValue, path, 256);
}

bool WriteSetting(std::string_view path, std::string_view section, std::string_view key,
                  std::string_view value) {
    const bool written = platform::WritePrivateProfileString(section, key, value, path);
    // A failed write is only logged with its section, key and path, then reported to the caller;
    // nothing retries it.
    if (!written) {
        qCWarning(platform::lcSettings)
            << "setting not written:" << QByteArray(section.data(), qsizetype(section.size()))
            << QByteArray(key.data(), qsizetype(key.size()))
            << QByteArray(path.data(), qsizetype(path.size()));
    }
    return written;
}

const std::string &SettingTrueText() {
    static const std::string text = platform::Gbk("真");
    return text;
}

const std::string &SettingFalseText() {
    static const std::string text = platform::Gbk("假");
    return text;
}

// Only the exact GBK "真" counts as true; empty text, "假" or anything else is false.
bool SettingToBool(std::string_view text) {
    return text == SettingTrueText();
}

int TextToInt(std::string_view text) {
    size_t i = 0;
    // Whitespace here is a space or any of tab through carriage return, as C's isspace counts it.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding at INT_MAX+1 stops long digit runs from overflowing yet lets "-2147483648" reach
        // INT_MIN; "99999999999" gives INT_MAX, and "12x" stops at 12.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1; // saturate, keep scanning digits
        }
    }
    if (negative) {
        value = -value;
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

SettingsRecord ReadSettingsFile(std::string_view path) {
    // Each key is read with an empty default, so a missing key becomes false or 0.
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
