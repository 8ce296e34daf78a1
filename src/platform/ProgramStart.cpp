/*
 * Launches a program detached, with no arguments, without waiting for it.
 */
#include "platform/ProgramStart.h"

#include "platform/NativePath.h"

#include <QProcess>

bool StartProgram(const std::string &path) {
    return QProcess::startDetached(platform::NativePathFromText(path), {});
}
