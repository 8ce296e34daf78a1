/*
 * Converts text between encodings through iconv, with the program's GB18030 text as the usual end.
 * ConvertEncoding does the work: it takes a per-thread cached descriptor and converts into a
 * growing buffer. On each refused character it writes the caller's replacement and skips that
 * character's bytes, a count RefusedLength picks by source encoding. GbkFromUtf8, Utf8FromGbk and
 * the QString helpers skip iconv when every byte is ASCII, while PercentEncodeBytes and
 * IsValidUtf8 work on raw bytes alone.
 */
#include "platform/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";
constexpr std::string_view kGbkReplacement = "?";

// Owns one iconv conversion descriptor.
class IconvHandle {
public:
    // iconv_open takes the target encoding first, so the arguments are swapped from HandleFor's
    // order.
    IconvHandle(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid()) {
            iconv_close(m_cd);
        }
    }
    IconvHandle(const IconvHandle &) = delete;
    IconvHandle &operator=(const IconvHandle &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Opening a descriptor costs far more than a short conversion, and a roster converts
// hundreds of thousands of cells, so each thread keeps the descriptors it has opened.
IconvHandle &HandleFor(const char *from, const char *to) {
    // Keyed by (from, to), with one map per thread so no descriptor's shift state is shared. A
    // pair that failed to open is cached too and keeps reporting invalid without another
    // iconv_open.
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<IconvHandle>> cache;
    auto &slot = cache[{from, to}];
    if (!slot) {
        slot = std::make_unique<IconvHandle>(to, from);
    }
    return *slot;
}

// Counts the lead byte plus the continuation bytes after it, up to the length the lead promises;
// e.g. E4 B8 41 gives 2, so the 41 is converted next rather than swallowed.
size_t Utf8SequenceLength(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t valid = 1;
    while (valid < length && valid < rest.size() &&
           (static_cast<unsigned char>(rest[valid]) & 0xC0) == 0x80) {
        ++valid;
    }
    return valid;
}

size_t Utf16SequenceLength(std::string_view rest, bool bigEndian) {
    if (rest.size() < 2) {
        return rest.size();
    }
    auto unitAt = [&](size_t i) {
        const auto a = static_cast<unsigned char>(rest[i]);
        const auto b = static_cast<unsigned char>(rest[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    // A high surrogate followed by a low one is one four-byte character; anything else is one
    // two-byte unit, and a lone last byte gives 1.
    const bool pair =
        rest.size() >= 4 && (unitAt(0) & 0xFC00) == 0xD800 && (unitAt(2) & 0xFC00) == 0xDC00;
    return pair ? 4 : 2;
}

// How many input bytes make up the character iconv refused, so it is replaced only once.
bool SameEncodingName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Encoding names as pages write them: any case ("utf-8").
size_t RefusedLength(std::string_view from, std::string_view rest) {
    if (SameEncodingName(from, "UTF-8") || SameEncodingName(from, "UTF8")) {
        return Utf8SequenceLength(rest);
    }
    if (SameEncodingName(from, "UTF-16LE") || SameEncodingName(from, "UTF-16BE")) {
        return Utf16SequenceLength(rest, SameEncodingName(from, "UTF-16BE"));
    }
    // Every other source encoding skips a single byte per refusal.
    return 1;
}

} // namespace

// Each pass converts as far as iconv can. Between passes it makes output room or replaces a
// refused character, until all input is consumed; then the shift state is flushed.
std::string ConvertEncoding(std::string_view bytes, const char *from, const char *to,
                            std::string_view replacement, bool *ok) {
    IconvHandle &handle = HandleFor(from, to);
    if (ok) {
        *ok = handle.valid();
    }
    if (!handle.valid()) {
        return {};
    }
    // The descriptor comes from the cache, so a previous call's shift state must not carry into
    // this one.
    iconv(handle.get(), nullptr, nullptr, nullptr, nullptr); // reset the shift state

    // A first guess of twice the input plus 16 bytes; ensureRoom grows it, at least doubling each
    // time.
    std::string out(bytes.size() * 2 + 16, '\0');
    // iconv's interface takes char ** for its input although it never writes through it.
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    size_t used = 0;

    auto ensureRoom = [&](size_t room) {
        if (out.size() - used < room) {
            out.resize(std::max(out.size() * 2, used + room));
        }
    };

    while (inLeft > 0) {
        char *outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t result = iconv(handle.get(), &in, &inLeft, &outPtr, &outLeft);
        // iconv advanced outPtr, so the bytes written are the buffer less what it left free;
        // pointers are retaken each pass because a resize may move the buffer.
        used = out.size() - outLeft;
        if (result != static_cast<size_t>(-1)) {
            break;
        }
        // Output space ran out: the buffer doubles and the same input position is tried again.
        if (errno == E2BIG) {
            ensureRoom(out.size());
            continue;
        }
        // EILSEQ (a bad or unconvertible character) or EINVAL (one cut off at the end):
        // replace that character and go on with the next.
        ensureRoom(replacement.size());
        out.replace(used, replacement.size(), replacement);
        used += replacement.size();
        // RefusedLength is at least 1 while input remains, so each refusal moves forward and the
        // loop ends.
        const size_t skip = std::min(RefusedLength(from, std::string_view(in, inLeft)), inLeft);
        in += skip;
        inLeft -= skip;
        // Clears any partial state the refused bytes left before the next pass.
        iconv(handle.get(), nullptr, nullptr, nullptr, nullptr);
    }
    for (;;) { // flush any pending shift sequence
        ensureRoom(16);
        char *outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        // With no input, iconv writes the closing shift sequence of a stateful encoding; E2BIG
        // here means the buffer grows and the flush repeats.
        const size_t result = iconv(handle.get(), nullptr, nullptr, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (result != static_cast<size_t>(-1) || errno != E2BIG) {
            break;
        }
        ensureRoom(out.size());
    }
    out.resize(used);
    return out;
}

std::string EncodingNameForCodePage(int codePage) {
    switch (codePage) {
    case 0:
    case 936:
        return kProgramEncoding;
    case 65001:
        return "UTF-8";
    case 1200:
        return "UTF-16LE";
    case 1201:
        return "UTF-16BE";
    default:
        // Other numbers become "CP" plus the number, e.g. 1252 gives "CP1252"; if iconv does not
        // know that name, ConvertEncoding returns empty.
        return "CP" + std::to_string(codePage);
    }
}

std::string ReplacementFor(std::string_view encoding) {
    // Matches only the exact names EncodingNameForCodePage gives; any other spelling gets "?".
    if (encoding == "UTF-8") {
        return std::string(kUtf8Replacement);
    }
    if (encoding == "UTF-16LE") {
        return std::string("\xFD\xFF", 2);
    }
    if (encoding == "UTF-16BE") {
        return std::string("\xFF\xFD", 2);
    }
    return std::string(kGbkReplacement);
}

std::string PercentEncodeBytes(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three output bytes per input byte, e.g. "A" becomes "%41".
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += kHex[b >> 4];
        encoded += kHex[b & 0x0F];
    }
    return encoded;
}

bool HasNonAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

std::string GbkFromUtf8(std::string_view utf8) {
    // ASCII bytes mean the same in UTF-8 and GB18030, so pure-ASCII text is copied without iconv.
    if (!HasNonAscii(utf8)) {
        return std::string(utf8);
    }
    return ConvertEncoding(utf8, "UTF-8", kProgramEncoding, kGbkReplacement);
}

std::string Utf8FromGbk(std::string_view gbk) {
    if (!HasNonAscii(gbk)) {
        return std::string(gbk);
    }
    return ConvertEncoding(gbk, kProgramEncoding, "UTF-8", kUtf8Replacement);
}

std::string GbkFromUtf16(std::string_view utf16le) {
    // Rounds the length down to whole 16-bit units: 5 bytes keep 4.
    std::string units(utf16le.substr(0, utf16le.size() / 2 * 2));
    for (size_t i = 0; i < units.size(); i += 2) {
        // A U+FFFD unit (FD FF, little-endian) becomes '?' (3F 00). GB18030 can encode U+FFFD
        // itself, so otherwise it would not turn into "?".
        if (units[i] == '\xFD' && units[i + 1] == '\xFF') {
            units[i] = '?';
            units[i + 1] = '\0';
        }
    }
    return ConvertEncoding(units, "UTF-16LE", kProgramEncoding, kGbkReplacement);
}

QString QStringFromGbk(std::string_view gbk) {
    if (!HasNonAscii(gbk)) {
        // ASCII bytes read the same as Latin-1, so this skips the UTF-8 round trip.
        return QString::fromLatin1(gbk.data(), static_cast<qsizetype>(gbk.size()));
    }
    const std::string utf8 = Utf8FromGbk(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string GbkFromQString(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    return GbkFromUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

// Walks one sequence at a time: the lead byte fixes the length and the range allowed for the
// second byte, and each later byte must lie in 80–BF.
bool IsValidUtf8(std::string_view bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) {
                // E0 80 80 would encode U+0000 in three bytes; requiring A0 or more rejects such
                // overlong forms.
                low = 0xA0; // no overlong forms
            } else if (b == 0xED) {
                high = 0x9F; // no surrogates
            }
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) {
                low = 0x90;
            } else if (b == 0xF4) {
                high = 0x8F; // nothing above U+10FFFF
            }
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is invalid.
        if (i + length > n) {
            return false;
        }
        if (p[i + 1] < low || p[i + 1] > high) {
            return false;
        }
        for (size_t k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

} // namespace platform
