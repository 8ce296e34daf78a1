#include "platform/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// A file being written is a hidden sibling named after its target, so a program killed
// in the middle of a save leaves something the class folder walk can tell from a class.
const QString kUnfinishedMark = QStringLiteral(".unsaved-");
const QString kUniquePart = QStringLiteral("XXXXXX");

// As many links as the system itself follows before it calls a chain a loop.
constexpr int kMostLinksFollowed = 40;

// Leftovers this old cannot belong to a save still running.
constexpr int kStaleLeftoverSeconds = 60;

constexpr QFile::Permissions kNewFilePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

bool SyncToDisk(QFileDevice &file) {
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// A rename is a change of its folder: only once the folder is synced too does the new name
// survive a power cut. Where the file system cannot sync a folder the rename stands anyway.
void SyncFolder(const QString &folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(folder); // NTFS journals the rename itself
#else
    struct Handle {
        int fd;
        ~Handle() {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    } const handle{
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (handle.fd >= 0) {
        ::fsync(handle.fd);
    }
#endif
}

#ifndef Q_OS_WIN
// Whether the file opens with `access` (O_RDONLY, O_WRONLY) for whatever identity file access
// runs under; nothing is read or written, and a pipe never blocks. errno tells why not.
bool Opens(const QByteArray &native, int access) {
    const int fd = ::open(native.constData(), access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}
#endif

void RemoveStaleLeftovers(const QFileInfo &target) {
    const QString prefix = u'.' + target.fileName() + kUnfinishedMark;
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleLeftoverSeconds);
    const QFileInfoList siblings =
        target.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &sibling : siblings) {
        if (sibling.fileName().startsWith(prefix) && IsUnfinishedWrite(sibling.fileName()) &&
            sibling.lastModified().toUTC() < staleBefore) {
            QFile::remove(sibling.absoluteFilePath());
        }
    }
}

} // namespace

std::optional<std::string> ReadWholeFile(const QString &path) {
    return ReadWholeFile(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> ReadWholeFile(const QString &path, std::size_t mostBytes) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    // The size is taken once: a file that grows meanwhile is read up to it, never past the
    // buffer.
    const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : -1;
    if (size < 0 || static_cast<std::uint64_t>(size) > mostBytes) {
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    qint64 total = 0;
    while (total < size) {
        const qint64 got = file.read(bytes.data() + total, size - total);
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

ReadState ReadStateOf(const QString &path, std::size_t mostBytes) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists()) {
        return ReadState::Missing;
    }
    if (!info.isFile()) {
        return ReadState::NotAFile;
    }
    if (static_cast<std::uint64_t>(info.size()) > mostBytes) {
        return ReadState::TooLarge;
    }
    return info.isReadable() ? ReadState::Readable : ReadState::Unreadable;
#else
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (path.isEmpty() || ::stat(native.constData(), &status) != 0) {
        return errno == EACCES ? ReadState::Unreadable : ReadState::Missing;
    }
    if (!S_ISREG(status.st_mode)) {
        return ReadState::NotAFile;
    }
    if (static_cast<std::uint64_t>(status.st_size) > mostBytes) {
        return ReadState::TooLarge;
    }
    return Opens(native, O_RDONLY) ? ReadState::Readable : ReadState::Unreadable;
#endif
}

bool IsUnfinishedWrite(const QString &fileName) {
    const qsizetype mark = fileName.lastIndexOf(kUnfinishedMark);
    return fileName.startsWith(u'.') && mark > 0 &&
           fileName.size() - mark - kUnfinishedMark.size() == kUniquePart.size();
}

namespace {

enum class Replacement { KeepLinkAndMode, NewFile };

bool WriteFile(const QString &path, std::string_view bytes, Replacement replacement) {
    QString native = path;
    const QFileInfo info(native);
    const bool keep = replacement == Replacement::KeepLinkAndMode;
    if (native.isEmpty() || (info.isDir() && (keep || !info.isSymLink()))) {
        return false;
    }
    // Replace what the link points to, not the link; through a chain of links, the file at
    // its end. A loop of links has no end to write.
    for (int hops = 0; keep && QFileInfo(native).isSymLink(); ++hops) {
        if (hops == kMostLinksFollowed) {
            return false;
        }
        native = QFileInfo(native).symLinkTarget();
    }
    const QFileInfo target(native);
    if (keep && (target.isDir() || WriteProtected(native))) {
        return false;
    }
    RemoveStaleLeftovers(target);

    QTemporaryFile temp(target.absolutePath() + u'/' + u'.' + target.fileName() + kUnfinishedMark +
                        kUniquePart);
    if (!temp.open()) {
        return false; // a missing or read-only folder, a name too long, no inode left
    }
    // Every step is checked: a full disk shows up at the write, at the flush of the last
    // buffered bytes or only at the sync, and any of them must keep the old file.
    const auto size = static_cast<qint64>(bytes.size());
    if (temp.write(bytes.data(), size) != size || !temp.flush() || !SyncToDisk(temp)) {
        return false;
    }
    temp.setPermissions(keep && target.exists() ? QFile::permissions(native) : kNewFilePermissions);
    temp.close();
    if (temp.error() != QFileDevice::NoError) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temp.fileName().toStdU16String()),
                            std::filesystem::path(native.toStdU16String()), error);
    if (error) {
        return false;
    }
    temp.setAutoRemove(false); // it is the file now
    SyncFolder(target.absolutePath());
    return true;
}

} // namespace

bool WriteWholeFile(const QString &path, std::string_view bytes) {
    return WriteFile(path, bytes, Replacement::KeepLinkAndMode);
}

bool WriteNewFile(const QString &path, std::string_view bytes) {
    return WriteFile(path, bytes, Replacement::NewFile);
}

bool WriteProtected(const QString &path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    return info.isFile() && !info.isWritable();
#else
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (path.isEmpty() || ::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true; // read-only for everyone
    }
    // The system's own answer, an administrator's override included.
    return !Opens(native, O_WRONLY) && (errno == EACCES || errno == EPERM);
#endif
}

bool PathExists(const QString &path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool CreateFolder(const QString &path) {
    return !path.isEmpty() && QDir().mkpath(path);
}

} // namespace platform
