// Reading and writing roster files.
#pragma once

#include <string>
#include <string_view>

// The roster text of a file as GBK; "" for a missing or unreadable file. Files saved by
// other editors are recognised: a UTF-8 or UTF-16 (LE or BE) byte-order mark, or content
// that is valid UTF-8 and holds a sequence of three or four bytes (every Chinese character
// has one), is converted to GBK; everything else is taken as GBK already. The text ends at
// its first NUL character.
std::string ReadRosterText(std::string_view path);

// The decoding ReadRosterText applies to a file's bytes.
std::string DecodeRosterBytes(std::string_view bytes);

// Replaces the file's content with the GBK bytes of `text`; false when the write failed.
bool WriteRosterText(std::string_view path, std::string_view text);
