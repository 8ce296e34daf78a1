// INI files read and written the way the Windows private-profile calls do it.
//
// Section and key names match without regard to ASCII case; values are trimmed of spaces
// and tabs and lose one pair of enclosing quotes; a read returns at most bufferSize - 1
// bytes. A write changes only the one line it must (or inserts one line, or appends one
// section) and keeps every other byte of the file as it was, comments, unknown sections and
// blank lines included. A file that is no INI file at all reads as absent keys and is kept
// whole, with the new section appended, when written.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// No settings file of the program comes near this; a larger file is damage (or something
// else at the name) and is neither parsed nor rewritten: reads give the default, writes
// fail and leave it as it is.
inline constexpr std::size_t kLargestProfileFile = 1024 * 1024;

// Whether the calls can use the file at `path`: true when nothing is there (it reads as
// absent keys and a write creates it) or a regular file of at most kLargestProfileFile
// bytes that can be read; false for a folder, a pipe, a device, an unreadable or a larger
// file.
bool ProfileFileUsable(const QString &path);

std::string ReadPrivateProfileString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, const QString &path,
                                     std::size_t bufferSize = 256);

// False when the file cannot be read back or written, when it would grow beyond
// kLargestProfileFile, or when the section or key name is
// empty or holds a line break, "=" (key) or "]" (section). A value ends at its first line
// break or NUL byte, so it can never add lines to the file.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const QString &path);

} // namespace platform
