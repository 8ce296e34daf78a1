#include "platform/FileSystem.h"

#include "platform/NativePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

std::optional<std::string> ReadWholeFile(std::string_view path) {
    const QString native = NativePathFromText(path);
    if (native.isEmpty() || !QFileInfo(native).isFile()) {
        return std::nullopt;
    }
    QFile file(native);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(file.size()), '\0');
    qint64 total = 0;
    while (total < file.size()) {
        const qint64 got = file.read(bytes.data() + total, file.size() - total);
        if (got <= 0) {
            break;
        }
        total += got;
    }
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(total)); // the file may have shrunk meanwhile
    return bytes;
}

bool WriteWholeFile(std::string_view path, std::string_view bytes) {
    const QString native = NativePathFromText(path);
    if (native.isEmpty() || QFileInfo(native).isDir()) {
        return false;
    }
    QSaveFile file(native);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool PathExists(std::string_view path) {
    const QString native = NativePathFromText(path);
    return !native.isEmpty() && QFileInfo::exists(native);
}

bool CreateFolder(std::string_view path) {
    const QString native = NativePathFromText(path);
    return !native.isEmpty() && QDir().mkpath(native);
}

} // namespace platform
