// Whole-file reads and writes, existence checks and folder creation on native paths. No file
// stays open between calls.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole content of a regular file; nothing for a missing, unreadable or special file
// (a directory, a pipe, a device), so a read can never block.
std::optional<std::string> ReadWholeFile(const QString &path);

// As ReadWholeFile, but nothing for a file of more than `mostBytes` bytes, which is then
// never read: for files that are small when sound, where a huge one is damage.
std::optional<std::string> ReadWholeFile(const QString &path, std::size_t mostBytes);

// Why ReadWholeFile(path, mostBytes) would give nothing (or Readable when it would give the
// content), told without reading a byte and without blocking on a pipe.
enum class ReadState {
    Readable,   // a regular file of at most mostBytes that this user may read
    Missing,    // nothing at the name
    NotAFile,   // a folder, a pipe, a device
    TooLarge,   // a regular file above mostBytes
    Unreadable, // this user may not read it (or reach it)
};
ReadState ReadStateOf(const QString &path, std::size_t mostBytes);

// Replaces the file's whole content, creating the file if needed. Every file the program
// writes goes through here. The bytes go to a hidden file beside the target, are flushed
// and synced, and only then renamed over the target, so a failure at any step (a full
// disk, a read-only folder, a kill) leaves the old content untouched. A file this user may
// not write (see WriteProtected) is left as it is, whatever its folder allows. Returns
// whether the new content is in place.
bool WriteWholeFile(const QString &path, std::string_view bytes);

// As WriteWholeFile, but the result is always a new regular file, rw-r--r--, whatever stood
// at the name: a symlink there is replaced, never followed, and an old file's permissions
// are not kept. For downloads, which must neither write through a link nor become
// executable.
bool WriteNewFile(const QString &path, std::string_view bytes);

// True for the native name (without folder) of a file that a write was interrupted in,
// which is no content of the program's own; such leftovers are removed by a later write of
// their target once they are old enough not to belong to a write still running.
bool IsUnfinishedWrite(const QString &fileName);

// True for an existing regular file whose own rights keep this user from writing it: one
// marked read-only (for everyone, the administrator included, as on Windows) or another
// user's that this user may not write. Replacing it through its folder would override
// whoever locked it and take it over.
bool WriteProtected(const QString &path);

// True when something (a file or a folder) exists at the path.
bool PathExists(const QString &path);

// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolder(const QString &path);

} // namespace platform
