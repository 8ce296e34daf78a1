// Conversions between the program's texts and the bytes they are read from and written as.
//
// Bytes of text are GB18030, which keeps every GBK (code page 936) byte sequence and adds
// four-byte ones for the characters GBK lacks (rare name characters such as 𠮷); lengths and
// positions in them count bytes. Texts that have moved to QString meet those bytes here
// only: this module is the only place that converts, for Qt (QString), the file system, and
// the few routines that speak UTF-8 or UTF-16. No call ever fails: bytes that do not convert
// become U+FFFD on the way to Unicode and "?" on the way to GBK, and valid text round-trips
// byte for byte. Web pages are still converted to code page 936 as the engines do, with "?"
// for what it lacks.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// Converts between any two encodings iconv knows ("CP936", "UTF-8", "UTF-16LE", ...).
// Each input character that does not convert (malformed, or missing from `to`) is replaced
// by `replacement`, already encoded in `to`. An encoding iconv does not know gives an empty
// result and sets *ok to false.
std::string ConvertEncoding(std::string_view bytes, const char *from, const char *to,
                            std::string_view replacement, bool *ok = nullptr);

// The iconv name of the program's own text: GB18030, which keeps every GBK byte sequence.
inline constexpr const char *kProgramEncoding = "GB18030";

// The iconv name of a Windows code page number (936, 65001, 1200, ...); 0 is the system's
// ANSI code page, which for this program is 936. Code page 936 names the program's own
// encoding, so a route through it keeps what the rest of the program keeps (𠮷 included).
std::string EncodingNameForCodePage(int codePage);

// What replaces input that does not convert, encoded in `encoding`: U+FFFD for the Unicode
// encodings, "?" for the others.
std::string ReplacementFor(std::string_view encoding);

std::string GbkFromUtf8(std::string_view utf8);
std::string Utf8FromGbk(std::string_view gbk);
// UTF-16LE code units (an odd last byte is dropped) to the program's text. A U+FFFD, the
// mark of input that did not convert on its way to Unicode, becomes "?", as from UTF-8.
std::string GbkFromUtf16(std::string_view utf16le);
QString QStringFromGbk(std::string_view gbk);
std::string GbkFromQString(const QString &text);

// Shorthand for GBK literals written in UTF-8 source: Gbk("班级数据").
inline std::string Gbk(std::string_view utf8) {
    return GbkFromUtf8(utf8);
}

// Every byte as "%" and two upper-case hexadecimal digits, letters and digits included.
std::string PercentEncodeBytes(std::string_view bytes);

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// True when some byte is 0x80 or above.
bool HasNonAscii(std::string_view bytes);

} // namespace platform
