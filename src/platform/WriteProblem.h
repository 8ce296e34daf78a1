// Why a whole-file write could not be made, told after the fact from the state of the
// folder it went into, so the teacher can be sent to the right fix.
#pragma once

#include <QString>
#include <cstdint>

namespace platform {

enum class WriteProblem {
    FolderMissing, // the folder is gone (or is no folder)
    ReadOnly,      // the folder's file system is mounted read-only
    NoPermission,  // this user may not create files in the folder
    FileProtected, // the file itself is read-only, or another user's (see WriteProtected)
    DiskFull,      // no room left for `bytes` more (or no file entry left)
    Unknown,       // none of these: a bad name, a failed rename, damage at the name
};

// The likeliest reason a write of `bytes` bytes to `path` failed.
WriteProblem DiagnoseWriteProblem(const QString &path, std::uint64_t bytes);

// The folder a write to `path` goes into, native: the link's target's folder for a link.
QString WriteFolder(const QString &path);

} // namespace platform
