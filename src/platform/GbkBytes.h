// Byte-level rules for scanning GBK texts without splitting a double-byte character.
//
// A byte of 0x80 or above starts a two-byte character (or a four-byte one, see
// GbkCharWidth); its second byte may be any value
// from 0x40 up, including the bytes of "\", "[", "|" and the ASCII letters, so searches and
// case folding must step over it.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

inline bool IsGbkLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes from `pos` to the start of the next character: GB18030's four-byte characters are
// a lead byte, a digit, a lead byte and a digit (no GBK character has a digit second).
inline std::size_t GbkCharWidth(std::string_view text, std::size_t pos) {
    if (!IsGbkLeadByte(text[pos]) || pos + 1 >= text.size()) {
        return 1;
    }
    if (pos + 3 < text.size() && IsAsciiDigit(text[pos + 1]) && IsGbkLeadByte(text[pos + 2]) &&
        IsAsciiDigit(text[pos + 3])) {
        return 4;
    }
    return 2;
}

inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// True when `marker` stands in `text` at byte offset `pos` (a character start). With
// `ignoreAsciiCase` only single-byte ASCII letters are folded, never a trail byte.
bool GbkMatchesAt(std::string_view text, std::size_t pos, std::string_view marker,
                  bool ignoreAsciiCase);

// Equality of two whole texts, folding ASCII letters only.
inline bool GbkEqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && GbkMatchesAt(a, 0, b, true);
}

} // namespace platform
