/*
 * Builds each path afresh from ProgramFilesFolder, with the class folder and settings file inside
 * the data folder.
 */
#include "core/Folders.h"

#include "platform/FileSystem.h"
#include "platform/SystemFolders.h"

#include <QDir>

QString DataFolder() {
    return QDir(platform::ProgramFilesFolder()).filePath(QStringLiteral("Talvenor1.3"));
}

QString ClassFolder() {
    return QDir(DataFolder()).filePath(QStringLiteral("班级数据"));
}

QString SettingsFilePath() {
    return QDir(DataFolder()).filePath(QStringLiteral("abdata.ini"));
}

bool EnsureDataFolders() {
    // The && stops early, so the class folder is tried only once its parent folder exists.
    return platform::CreateFolder(DataFolder()) && platform::CreateFolder(ClassFolder());
}
