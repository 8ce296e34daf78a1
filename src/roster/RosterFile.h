// Reading and writing roster files.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// Files above this are no roster (a large school's list is well under 1 MB): they are never
// read, so a huge file in the class folder cannot hold the window or fill the memory.
inline constexpr std::size_t kMostRosterBytes = 16 * 1024 * 1024;

// The roster text of a file; "" for a missing, unreadable or special file or one above
// kMostRosterBytes. The file's bytes are decoded as DecodeRosterBytes does.
QString ReadRosterText(const QString &path);

// A roster file's bytes as the program's text bytes (GB18030). Files saved by other editors
// are recognised: a UTF-8 or UTF-16 (LE or BE) byte-order mark, or content that is valid
// UTF-8 and holds a sequence of three or four bytes (every Chinese character has one), is
// converted; everything else is taken as GB18030 (GBK) already. The text ends at its first
// NUL character.
std::string DecodeRosterBytes(std::string_view bytes);

// The characters of decoded bytes. A lead byte takes the byte after it into its character,
// whatever that byte is, as the roster has always been scanned: a malformed pair never gives
// a "-" or a line end of its own, so a damaged name stays on its line. It shows as U+FFFD.
QString RosterTextFromBytes(std::string_view bytes);

// The bytes a roster file holds for `text`: GB18030, which any GBK reader reads.
std::string RosterFileBytes(const QString &text);

// Replaces the file's content with RosterFileBytes(text); false when the write failed.
bool WriteRosterText(const QString &path, const QString &text);
