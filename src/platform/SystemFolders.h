// The folders the system gives the program. Inside the program a path is a native path
// (QString), so these are too.
#pragma once

#include <QString>

namespace platform {

// The folder the data folder lives in, evaluated afresh on every call. On Windows
// "C:\Program Files" when it exists, else the "ProgramFiles" variable. Elsewhere the
// "ProgramFiles" variable when it is set and not empty, else the user's data folder
// ($XDG_DATA_HOME when absolute, else ~/.local/share). Never ends in a separator, except
// for the root itself.
QString ProgramFilesFolder();

// The folder that holds the running program's executable.
QString ProgramFolder();

// The user's download folder as the desktop names it (xdg-user-dirs: "下载" on a Chinese
// desktop, "Downloads" on an English one) when it is there; else the home folder.
QString DownloadFolder();

} // namespace platform
