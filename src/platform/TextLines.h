// Pieces of a GBK (or ASCII) text: lines and blanks. Neither a space, a tab, a CR nor an LF
// is ever the second byte of a double-byte character, so these never cut one.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

// `text` without the spaces and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// The lines of `text` that end in CR LF (the last one may end the text without), empty lines
// included; a text that ends in CR LF has no empty last line.
std::vector<std::string_view> CrLfLines(std::string_view text);

} // namespace platform
