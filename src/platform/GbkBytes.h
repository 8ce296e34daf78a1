// Byte-level rules for scanning GBK texts without splitting a double-byte character.
//
// A byte of 0x80 or above starts a two-byte character; its second byte may be any value
// from 0x40 up, including the bytes of "\", "[", "|" and the ASCII letters, so searches and
// case folding must step over it.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

inline bool IsGbkLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// Bytes from `pos` to the start of the next character.
inline std::size_t GbkCharWidth(std::string_view text, std::size_t pos) {
    return IsGbkLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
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
