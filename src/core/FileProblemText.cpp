#include "core/FileProblemText.h"

#include "core/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using platform::WriteProblem;

namespace {

// Room for the settings file as it is plus the longest value a write can add.
constexpr std::uint64_t kSettingWriteMargin = 512;

// The path itself, or where it is missing (a home a folder could not be made in) the nearest
// path above it that is there (a folder, or a file in the way): what the teacher must fix.
QString NearestExisting(const QString &path) {
    QString place = QDir::cleanPath(path);
    while (!QFileInfo(place).exists() && !QFileInfo(place).isSymLink()) {
        const QString parent = QFileInfo(place).path();
        if (parent == place) {
            break;
        }
        place = parent;
    }
    return place;
}

} // namespace

QString WriteProblemAdvice(WriteProblem problem) {
    switch (problem) {
    case WriteProblem::DiskFull:
        return QStringLiteral("磁盘已满，请删除一些不用的文件，腾出空间后再试。");
    case WriteProblem::ReadOnly:
        return QStringLiteral("这个文件夹所在的磁盘是只读的，请解除只读（例如写保护开关）后再试。");
    case WriteProblem::NoPermission:
        return QStringLiteral("没有在这个文件夹里写入的权限，请让电脑管理员开放写入权限后再试。");
    case WriteProblem::FolderMissing:
        return QStringLiteral("这个文件夹已经不存在了，请重新打开程序后再试。");
    case WriteProblem::FileProtected:
        return QStringLiteral("这个文件是只读的（或属于别的用户），程序不会改动它。"
                              "如要改它，请让电脑管理员开放它的写入权限。");
    case WriteProblem::Unknown:
        break;
    }
    return QStringLiteral("请检查这个文件夹是否能写入。");
}

QString SettingNotSavedText(const QString &settingsPath) {
    const QString native = QDir::toNativeSeparators(settingsPath);
    if (SettingsFileDamaged(settingsPath)) {
        return QStringLiteral("设置没能保存：设置文件已损坏（太大、读不出来或不是普通文件），"
                              "请删除或移走它后再试。\n文件：") +
               native;
    }
    const auto size =
        static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(settingsPath).size(), 0));
    const WriteProblem problem =
        platform::DiagnoseWriteProblem(settingsPath, size + kSettingWriteMargin);
    if (problem == WriteProblem::FileProtected) {
        // Locked on purpose, say by a school that fixes its settings: the file is named.
        return QStringLiteral("设置没能保存：设置文件是只读的（或属于别的用户），程序不会改动它。"
                              "如要改设置，请让电脑管理员开放它的写入权限。\n文件：") +
               native;
    }
    return QStringLiteral("设置没能保存：") + WriteProblemAdvice(problem) +
           QStringLiteral("\n文件夹：") +
           QDir::toNativeSeparators(NearestExisting(platform::WriteFolder(settingsPath)));
}

QString SettingsDamagedText(const QString &settingsPath) {
    return QStringLiteral("设置文件已损坏（太大、读不出来或不是普通文件），程序先按默认设置运行，"
                          "改过的设置也保存不了。请删除或移走这个文件，再重新打开程序：\n") +
           QDir::toNativeSeparators(settingsPath);
}

QString RosterNotSavedText(const QString &target, std::uint64_t bytes) {
    const WriteProblem problem = platform::DiagnoseWriteProblem(target, bytes);
    // A missing class folder (or a bad name) keeps the general words, which name both.
    if (problem == WriteProblem::Unknown || problem == WriteProblem::FolderMissing) {
        return {};
    }
    if (problem == WriteProblem::FileProtected) {
        return QStringLiteral("保存失败：") + WriteProblemAdvice(problem) +
               QStringLiteral("\n文件：") + QDir::toNativeSeparators(target);
    }
    return QStringLiteral("保存失败：") + WriteProblemAdvice(problem) +
           QStringLiteral("\n保存目录：") + QDir::toNativeSeparators(platform::WriteFolder(target));
}

QString ClassFolderNotMadeText(const QString &classFolder) {
    const QString lead = QStringLiteral("班级数据文件夹建不起来，录入的班级保存不了。");
    // A file where the folder (or the folder above it) belongs blocks it for good; else the
    // nearest folder that is there is the one that refuses, and the one the teacher must fix.
    const QString refusing = NearestExisting(classFolder);
    if (!QFileInfo(refusing).isDir()) {
        return lead +
               QStringLiteral("那里已经有一个同名的文件，请把它移走或改名，再重新打开程序。"
                              "\n文件：") +
               QDir::toNativeSeparators(refusing);
    }
    const WriteProblem problem =
        platform::DiagnoseWriteProblem(classFolder + QStringLiteral("/x.txt"), 0);
    // Missing is what it is; the advice is what keeps it from being made.
    const QString advice = problem == WriteProblem::FolderMissing
                               ? WriteProblemAdvice(WriteProblem::Unknown)
                               : WriteProblemAdvice(problem);
    return lead + advice + QStringLiteral("\n文件夹：") + QDir::toNativeSeparators(refusing);
}

QString RosterMissingText(const QString &rosterPath) {
    return QStringLiteral(
               "这个班级的名单文件不见了（可能被移走、改名或删除），请重新选择班级：\n") +
           QDir::toNativeSeparators(rosterPath);
}

QString RosterUnreadableText(const QString &rosterPath) {
    return QStringLiteral("这个班级的名单文件读不出来，请检查它的读取权限：\n") + rosterPath;
}

QString RosterTooLargeText(const QString &rosterPath, std::uint64_t mostBytes) {
    return QStringLiteral("这个班级的名单文件太大了（超过%1MB），不像是一个班的名单，没有读取。"
                          "请重新选择班级，或把它移出班级数据文件夹：\n")
               .arg(mostBytes / (1024 * 1024)) +
           QDir::toNativeSeparators(rosterPath);
}

QString RosterNotAFileText(const QString &rosterPath) {
    return QStringLiteral("这个班级的名单不是普通文件（可能是文件夹或设备），没有读取。"
                          "请重新选择班级：\n") +
           QDir::toNativeSeparators(rosterPath);
}

QString ClassFolderUnreadableText(const QString &classFolder) {
    return QStringLiteral("班级数据文件夹打不开，读不出里面的班级。请检查它的读取权限，"
                          "或它是否还是一个文件夹：\n") +
           classFolder;
}
