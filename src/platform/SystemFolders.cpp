/*
 * Finds the folders the program works from: its data folder's parent, its executable's folder and
 * the download folder, each with a fallback.
 */
#include "platform/SystemFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace platform {

QString ProgramFilesFolder() {
#ifdef Q_OS_WIN
    const QString fixed = QStringLiteral("C:/Program Files");
    // When the fixed folder is absent and ProgramFiles is unset, this stays empty and is returned
    // as it is.
    QString folder = QFileInfo::exists(fixed) ? fixed : qEnvironmentVariable("ProgramFiles");
#else
    QString folder = qEnvironmentVariable("ProgramFiles");
    if (folder.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        folder =
            QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + QStringLiteral("/.local/share");
    }
#endif
    // Callers append their own parts, so a trailing separator would double one.
    return folder.isEmpty() ? folder : QDir::cleanPath(folder);
}

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString DownloadFolder() {
    const QString named = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // An empty or non-folder location falls back to home, which is returned unchanged.
    return !named.isEmpty() && QFileInfo(named).isDir() ? QDir::cleanPath(named) : QDir::homePath();
}

} // namespace platform
