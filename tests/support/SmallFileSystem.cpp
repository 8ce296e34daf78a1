/*
 * Mounts a tmpfs capped at the given size over an existing folder, undone in the destructor.
 * fill() writes until the disk is full, and makeReadOnly() remounts only a mount that took.
 */
#include "SmallFileSystem.h"

#include <QFile>
#include <sys/mount.h>
#include <utility>

SmallFileSystem::SmallFileSystem(QString folder, int kilobytes)
    : m_folder(std::move(folder)), m_options(QStringLiteral("size=%1k").arg(kilobytes)) {
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0,
                        m_options.toLatin1().constData()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
    // MNT_DETACH detaches the mount even if something in it is still open.
    if (m_mounted) {
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
}

bool SmallFileSystem::fill() {
    QFile ballast(m_folder + QStringLiteral("/ballast"));
    // Unbuffered, so every write reaches the file system and a full disk shows at once.
    if (!ballast.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray block(1024, 'b');
    while (ballast.write(block) == block.size()) {
    }
    // Whatever part of a block is left is taken byte by byte.
    while (ballast.write("b", 1) == 1) {
    }
    // True only when the final write failed with an error recorded, such as no space left.
    return ballast.error() != QFileDevice::NoError;
}

bool SmallFileSystem::makeReadOnly() {
    return m_mounted && ::mount("tmpfs", QFile::encodeName(m_folder).constData(), nullptr,
                                MS_REMOUNT | MS_RDONLY, m_options.toLatin1().constData()) == 0;
}
