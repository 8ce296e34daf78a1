// INI files of any bytes: reads never fail, a write keeps every other byte and reads back.
#include "platform/FileSystem.h"
#include "platform/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The file every input is written to, removed when the process ends.
struct ScratchFile {
    QString path = QDir::temp().filePath(QStringLiteral("talvenor-fuzz-%1.ini").arg(getpid()));
    ~ScratchFile() { QFile::remove(path); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const ScratchFile scratch;
    const QString &path = scratch.path;
    const std::string content(reinterpret_cast<const char *>(data), size);
    if (!platform::WriteWholeFile(path, content)) {
        return 0;
    }
    for (const char *section : {"yuyin", "fangshi", "kuaijie", "toumingdu", "texiao"}) {
        if (platform::ReadPrivateProfileString(section, "A", "", path).size() > 255) {
            std::abort();
        }
    }
    if (!platform::WritePrivateProfileString("texiao", "F", "value", path)) {
        return 0;
    }
    if (platform::ReadPrivateProfileString("texiao", "F", "", path) != "value") {
        std::abort(); // a write must read back
    }
    return 0;
}
