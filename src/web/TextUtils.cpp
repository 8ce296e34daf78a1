/*
 * Byte-string helpers for GBK text: searching, slicing between markers, splitting, URL and Base64
 * encoding, encoding conversion, time stamps and integer parsing. Positions are 1-based and -1
 * means not found. The search functions step one whole GBK character at a time, so a marker
 * matches only at a character start, never inside a two-byte character. The regex-based extraction
 * converts to QString and back, while the plain extraction builds on FindText. Text conversions
 * pass through UTF-16LE, with a zero unit as terminator between TextToWide and WideToText.
 */
#include "web/TextUtils.h"

#include "platform/GbkBytes.h"
#include "platform/TextCodec.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <climits>

using platform::GbkCharWidth;
using platform::GbkMatchesAt;

// Empty markers never match, and a start below 1 counts as 1; e.g. FindText("abcabc", "c", 4)
// begins at byte 3 and returns 6.
int FindText(std::string_view text, std::string_view marker, int start, bool ignoreCase) {
    if (marker.empty()) {
        return -1;
    }
    for (size_t pos = static_cast<size_t>(std::max(start, 1) - 1); pos < text.size();
         pos += GbkCharWidth(text, pos)) {
        if (GbkMatchesAt(text, pos, marker, ignoreCase)) {
            return static_cast<int>(pos + 1);
        }
    }
    return -1;
}

int FindTextBackward(std::string_view text, std::string_view marker, int end, bool ignoreCase) {
    if (marker.empty() || end < 1) {
        return -1;
    }
    // Character boundaries of GBK can only be found from the front, so walk forwards and
    // keep the last occurrence that ends before `end`.
    const size_t limit = std::min(static_cast<size_t>(end - 1), text.size());
    int found = -1;
    // `end` is 1-based and the whole marker must lie before it: for "abab", "ab" and end 4 the
    // limit is 3, so only the match at 1 fits and 1 comes back.
    for (size_t pos = 0; pos + marker.size() <= limit; pos += GbkCharWidth(text, pos)) {
        if (GbkMatchesAt(text, pos, marker, ignoreCase)) {
            found = static_cast<int>(pos + 1);
        }
    }
    return found;
}

std::string EscapePatternText(std::string_view marker) {
    // Only single-byte characters are escaped, so a GBK trail byte equal to one of these stays
    // untouched and no character is split.
    static constexpr std::string_view kSpecial = "\\|(/)[]?.^$*+}{-";
    std::string escaped;
    // Every byte escaped is the worst case, hence double the size.
    escaped.reserve(marker.size() * 2);
    for (size_t pos = 0; pos < marker.size();) {
        const size_t width = GbkCharWidth(marker, pos);
        if (width == 1 && kSpecial.find(marker[pos]) != std::string_view::npos) {
            escaped.push_back('\\');
        }
        escaped.append(marker.substr(pos, width));
        pos += width;
    }
    return escaped;
}

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right,
                        bool allMatches, std::vector<std::string> *results, bool caseSensitive) {
    // Any empty input gives "", even in count mode.
    if (text.empty() || left.empty() || right.empty()) {
        return {};
    }
    // The markers are escaped to match literally; the lazy group makes each match end at the
    // nearest right marker, and [\s\S] lets it span line breaks.
    const QString pattern = platform::QStringFromGbk(EscapePatternText(left)) +
                            QStringLiteral("([\\s\\S]*?)") +
                            platform::QStringFromGbk(EscapePatternText(right));
    const QRegularExpression expression(pattern, caseSensitive
                                                     ? QRegularExpression::NoPatternOption
                                                     : QRegularExpression::CaseInsensitiveOption);
    const QString subject = platform::QStringFromGbk(text);
    if (!allMatches) {
        const QRegularExpressionMatch match = expression.match(subject);
        return match.hasMatch() ? platform::GbkFromQString(match.captured(1)) : std::string();
    }
    int count = 0;
    for (QRegularExpressionMatchIterator it = expression.globalMatch(subject); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        ++count;
        if (results) {
            results->push_back(platform::GbkFromQString(match.captured(1)));
        }
    }
    // In count mode the result is the match count as text: "<a>1</a><a>2</a>" between "<a>" and
    // "</a>" gives "2", with results {"1", "2"}.
    return std::to_string(count);
}

std::string TextBeforeFirst(std::string_view text, std::string_view marker, int start,
                            bool ignoreCase) {
    const int pos = FindText(text, marker, start, ignoreCase);
    // Not found gives "", not the whole text; e.g. "key=value" with "=" finds 4 and keeps the
    // three bytes before it.
    return pos < 0 ? std::string() : std::string(text.substr(0, static_cast<size_t>(pos - 1)));
}

std::string TextAfterLast(std::string_view text, std::string_view marker, std::optional<int> start,
                          bool ignoreCase) {
    // With no start the whole text is searched: end is one past its last byte.
    const int end = start.value_or(static_cast<int>(text.size()) + 1);
    const int pos = FindTextBackward(text, marker, end, ignoreCase);
    if (pos < 0) {
        return {};
    }
    // E.g. "a/b/c" with "/" finds the last one at 4 and gives "c".
    return std::string(text.substr(static_cast<size_t>(pos - 1) + marker.size()));
}

namespace {

std::string ReplaceQuotePlaceholder(std::string_view marker) {
    static const std::string placeholder = platform::Gbk("#引号");
    std::string result;
    for (int from = 1;;) {
        const int pos = FindText(marker, placeholder, from);
        if (pos < 0) {
            result.append(marker.substr(static_cast<size_t>(from - 1)));
            return result;
        }
        result.append(
            marker.substr(static_cast<size_t>(from - 1), static_cast<size_t>(pos - from)));
        result.push_back('"');
        // Skips the placeholder's bytes; every occurrence becomes one double quote, and the rest
        // of the marker is copied as it is.
        from = pos + static_cast<int>(placeholder.size());
    }
}

} // namespace

std::string TextBetweenPlain(std::string_view text, std::string_view left, std::string_view right,
                             int start, bool ignoreCase) {
    const std::string leftMarker = ReplaceQuotePlaceholder(left);
    const std::string rightMarker = ReplaceQuotePlaceholder(right);
    const int p = FindText(text, leftMarker, start, ignoreCase);
    if (p < 0) {
        return {};
    }
    // q is the 1-based position just after the left marker: in "Set-Cookie: a=1; Path" with
    // "Set-Cookie:" and ";", p is 1, q is 12 and r is 16, giving the four bytes " a=1".
    const int q = p + static_cast<int>(leftMarker.size());
    const int r = FindText(text, rightMarker, q, ignoreCase);
    if (r < 0) {
        return {};
    }
    return std::string(text.substr(static_cast<size_t>(q - 1), static_cast<size_t>(r - q)));
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator leaves the text whole; empty text gives no pieces.
    if (separator.empty()) {
        if (!text.empty()) {
            pieces.emplace_back(text);
        }
        return pieces;
    }
    size_t start = 0;
    // Plain byte search, not GBK-aware. Consecutive separators give empty pieces, but a trailing
    // one adds none: "a,,b," gives {"a", "", "b"}.
    while (start < text.size()) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

bool IsWebAddress(std::string_view address) {
    // Only a match at position 1 counts, in any letter case.
    return FindText(address, "http://", 1, true) == 1 ||
           FindText(address, "https://", 1, true) == 1;
}

std::string UrlDecode(std::string_view text, bool fromUtf8) {
    auto hexValue = [](char c) -> int {
        static constexpr std::string_view kDigits = "0123456789ABCDEF";
        // Lower-case hex digits are folded to upper case before lookup.
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        const size_t at = kDigits.find(upper);
        return at == std::string_view::npos ? -1 : static_cast<int>(at);
    };
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it is kept: "a%20b" gives "a b", "%zz" stays "%zz",
        // and '+' is not turned into a space.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            decoded.push_back(
                static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    // Conversion happens only after every escape is resolved, so a multi-byte character spread
    // over several escapes comes out whole.
    return fromUtf8 ? Utf8ToGbk(decoded) : decoded;
}

std::string Utf8ToGbk(std::string_view text) {
    return WideToText(TextToWide(text, 0, false), 936, true);
}

std::string TextToWide(std::string_view text, int codePage, bool useCodePage) {
    const std::string from = platform::EncodingNameForCodePage(useCodePage ? codePage : 65001);
    // Input stops at its first NUL byte.
    const std::string_view input = text.substr(0, text.find('\0'));
    std::string wide = platform::ConvertEncoding(input, from.c_str(), "UTF-16LE",
                                                 platform::ReplacementFor("UTF-16LE"));
    // Two zero bytes end the UTF-16 text; WideToText stops at the first zero unit.
    wide.append(2, '\0');
    return wide;
}

std::string WideToText(std::string_view wide, int codePage, bool useCodePage) {
    size_t units = wide.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        // Units are byte pairs; the first all-zero pair ends the input, and bytes after it are
        // ignored.
        if (wide[2 * i] == '\0' && wide[2 * i + 1] == '\0') {
            units = i;
            break;
        }
    }
    const std::string to = platform::EncodingNameForCodePage(useCodePage ? codePage : 0);
    const std::string_view input = wide.substr(0, units * 2);
    // The program's own encoding takes a dedicated converter; any other goes through
    // ConvertEncoding with that encoding's replacement text.
    std::string text = to == platform::kProgramEncoding
                           ? platform::GbkFromUtf16(input)
                           : platform::ConvertEncoding(input, "UTF-16LE", to.c_str(),
                                                       platform::ReplacementFor(to));
    return text.substr(0, text.find('\0'));
}

std::string Base64Encode(std::string_view bytes) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        auto byteAt = [&](size_t k) {
            return k < bytes.size() ? static_cast<unsigned>(static_cast<unsigned char>(bytes[k]))
                                    : 0u;
        };
        // Missing bytes of the last group count as zero; their characters are overwritten with '='
        // below.
        const unsigned group = (byteAt(i) << 16) | (byteAt(i + 1) << 8) | byteAt(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) {
            out.push_back(kAlphabet[(group >> shift) & 0x3F]);
        }
    }
    const size_t remainder = bytes.size() % 3;
    if (remainder != 0) {
        // E.g. "ab" leaves remainder 2, so the last of four characters becomes '='; "a" gets two.
        out.replace(out.size() - (3 - remainder), 3 - remainder, 3 - remainder, '=');
    }
    return out;
}

std::string UnixTimeTextAt(const QDateTime &localTime, bool secondsOnly) {
    // The wall-clock reading is taken as UTC+8 without any time-zone conversion.
    const QDateTime asUtc(
        localTime.date(),
        QTime(localTime.time().hour(), localTime.time().minute(), localTime.time().second()),
        QTimeZone::utc());
    const qint64 seconds = asUtc.toSecsSinceEpoch() - 8 * 3600;
    std::string millis = std::to_string(localTime.time().msec());
    // Milliseconds are padded to three digits, e.g. 7 becomes "007", so the stamp is the seconds
    // followed by exactly three digits.
    millis.insert(0, 3 - millis.size(), '0');
    const std::string stamp = std::to_string(seconds) + millis;
    // The first ten characters are the seconds only while the second count has ten digits.
    return secondsOnly ? stamp.substr(0, 10) : stamp;
}

int TextToInt(std::string_view text) {
    size_t i = 0;
    // Leading space, tab, line feed, vertical tab, form feed and carriage return are skipped.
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
        // Capping at INT_MAX + 1 keeps the long long from overflowing and still lets "-2147483648"
        // reach INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1; // saturate, keep scanning digits
        }
    }
    if (negative) {
        value = -value;
    }
    // Larger magnitudes clamp to INT_MAX or INT_MIN; scanning stops at the first non-digit, so "
    // -12ab" gives -12 and "" gives 0.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
