// The program's own path form and the operating system's.
//
// Inside the program a path is a GBK text with "\" as separator, built exactly as the
// roster and settings code builds it. Only this module turns such a text into a native
// path and back; on Linux that means GBK <-> UTF-8 and "\" <-> "/".
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString NativePathFromText(std::string_view path);
std::string TextFromNativePath(const QString &nativePath);

// The folder the data folder lives in, evaluated afresh on every call. On Windows
// "C:\Program Files" when it exists, else the "ProgramFiles" variable. Elsewhere the
// "ProgramFiles" variable when it is set and not empty, else the user's data folder
// ($XDG_DATA_HOME when absolute, else ~/.local/share).
std::string ProgramFilesFolder();

// The folder that holds the running program's executable.
std::string ProgramFolder();

} // namespace platform
