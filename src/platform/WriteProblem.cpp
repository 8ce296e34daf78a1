#include "platform/WriteProblem.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstdlib>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// What keeps a file of `bytes` bytes named `name` from being made in the existing `folder`.
WriteProblem FolderProblem(const QString &folder, const QString &name, std::uint64_t bytes) {
#ifdef Q_OS_WIN
    Q_UNUSED(name);
    Q_UNUSED(bytes);
    return QFileInfo(folder).isWritable() ? WriteProblem::Unknown : WriteProblem::NoPermission;
#else
    const QByteArray native = QFile::encodeName(folder);
    struct statvfs space {};
    const bool known = ::statvfs(native.constData(), &space) == 0;
    if (known && (space.f_flag & ST_RDONLY) != 0) {
        return WriteProblem::ReadOnly;
    }
    // Trying to make a file tells what the folder allows this process, whichever way its
    // identity or rights were set. The name is that of an unfinished write, so even a probe
    // left behind by a crash is never taken for a class.
    QByteArray probe =
        QFile::encodeName(folder + QStringLiteral("/.") + name + QStringLiteral(".unsaved-XXXXXX"));
    struct Probe {
        QByteArray &name;
        int fd;
        ~Probe() {
            if (fd >= 0) {
                ::close(fd);
                ::unlink(name.constData());
            }
        }
    } const made{probe, ::mkstemp(probe.data())};
    if (made.fd < 0) {
        switch (errno) {
        case EROFS:
            return WriteProblem::ReadOnly;
        case EACCES:
        case EPERM:
            return WriteProblem::NoPermission;
        case ENOSPC:
        case EDQUOT:
            return WriteProblem::DiskFull;
        default:
            break;
        }
    }
    // A new file beside the old one needs its bytes, a block for its start and an entry
    // (some file systems count no entries at all: f_files 0).
    const std::uint64_t room = std::uint64_t{space.f_bavail} * space.f_frsize;
    const bool noEntryLeft = space.f_files > 0 && space.f_favail == 0;
    if (known && (room < bytes + space.f_frsize || noEntryLeft)) {
        return WriteProblem::DiskFull;
    }
    return WriteProblem::Unknown;
#endif
}

} // namespace

QString WriteFolder(const QString &path) {
    const QFileInfo info(path);
    // A write replaces what a link points to, so that is where the room must be.
    const QFileInfo target = info.isSymLink() ? QFileInfo(info.symLinkTarget()) : info;
    return QDir::cleanPath(target.absolutePath());
}

WriteProblem DiagnoseWriteProblem(const QString &path, std::uint64_t bytes) {
    const QString folder = WriteFolder(path);
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo(folder).isDir()) {
        const WriteProblem problem = FolderProblem(folder, name, bytes);
        // A folder that would take the file leaves the file's own rights as the reason.
        const QFileInfo info(path);
        if (problem == WriteProblem::Unknown &&
            WriteProtected(info.isSymLink() ? info.symLinkTarget() : path)) {
            return WriteProblem::FileProtected;
        }
        return problem;
    }
    // A missing folder is named as such unless the place it belongs in cannot take it
    // either: then that is what the teacher must fix.
    QString existing = folder;
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing) {
            return WriteProblem::FolderMissing;
        }
        existing = parent;
    }
    const WriteProblem above = FolderProblem(existing, name, bytes);
    return above == WriteProblem::Unknown ? WriteProblem::FolderMissing : above;
}

} // namespace platform
