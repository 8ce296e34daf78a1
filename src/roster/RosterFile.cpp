#include "roster/RosterFile.h"

#include "platform/FileSystem.h"
#include "platform/GbkBytes.h"
#include "platform/TextCodec.h"

namespace {

std::string UpToNul(std::string text) {
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        text.resize(nul);
    }
    return text;
}

// Into the program's text, GB18030: a name GBK lacks (𠮷, 䶮) is kept, as from UTF-8.
std::string FromUtf16(std::string_view bytes, const char *encoding) {
    return platform::ConvertEncoding(bytes, encoding, platform::kProgramEncoding,
                                     platform::ReplacementFor(platform::kProgramEncoding));
}

// Chinese characters take three bytes in UTF-8. Text whose only multi-byte sequences are
// two bytes long is valid GBK as well, and a short GBK roster (one or two names) is valid
// UTF-8 of that kind surprisingly often, so such text stays GBK.
bool HasLongUtf8Sequence(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0xE0) {
            return true;
        }
    }
    return false;
}

// GB18030 of U+FFFF, a noncharacter that no roster holds.
constexpr std::string_view kNoCharacter = "\x84\x31\xA4\x39";

} // namespace

QString RosterTextFromBytes(std::string_view bytes) {
    std::string cleaned;
    size_t copied = 0;
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t width = platform::GbkCharWidth(bytes, pos);
        if (width == 2 && static_cast<unsigned char>(bytes[pos + 1]) < 0x40) {
            cleaned.append(bytes.substr(copied, pos - copied));
            cleaned.append(kNoCharacter);
            copied = pos + 2;
        }
        pos += width;
    }
    if (copied == 0) {
        return platform::QStringFromGbk(bytes);
    }
    cleaned.append(bytes.substr(copied));
    QString text = platform::QStringFromGbk(cleaned);
    text.replace(QChar(0xFFFF), QChar::ReplacementCharacter);
    return text;
}

std::string DecodeRosterBytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return UpToNul(platform::GbkFromUtf8(bytes.substr(3)));
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return UpToNul(FromUtf16(bytes.substr(2), "UTF-16LE"));
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return UpToNul(FromUtf16(bytes.substr(2), "UTF-16BE"));
    }
    std::string text = UpToNul(std::string(bytes));
    if (HasLongUtf8Sequence(text) && platform::IsValidUtf8(text)) {
        return platform::GbkFromUtf8(text);
    }
    return text;
}

QString ReadRosterText(const QString &path) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(path, kMostRosterBytes);
    return bytes ? RosterTextFromBytes(DecodeRosterBytes(*bytes)) : QString();
}

std::string RosterFileBytes(const QString &text) {
    return platform::GbkFromQString(text);
}

bool WriteRosterText(const QString &path, const QString &text) {
    return platform::WriteWholeFile(path, RosterFileBytes(text));
}
