// Whole-file reads and writes, existence checks and folder creation on program paths
// (GBK texts with "\" separators). No file stays open between calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole content of a regular file; nothing for a missing, unreadable or special file
// (a directory, a pipe, a device), so a read can never block.
std::optional<std::string> ReadWholeFile(std::string_view path);

// Replaces the file's whole content, creating the file if needed. The bytes go to a
// temporary file beside the target that is renamed over it only when complete, so a
// failed write leaves the old content untouched. Returns whether the write succeeded.
bool WriteWholeFile(std::string_view path, std::string_view bytes);

// True when something (a file or a folder) exists at the path.
bool PathExists(std::string_view path);

// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolder(std::string_view path);

} // namespace platform
