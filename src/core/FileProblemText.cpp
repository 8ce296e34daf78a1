#include "core/FileProblemText.h"

#include "core/Settings.h"
#include "platform/NativePath.h"
#include "platform/TextCodec.h"

#include <QFileInfo>
#include <algorithm>

using platform::Gbk;
using platform::WriteProblem;

namespace {

std::string Shown(const QString &nativePath) {
    return platform::GbkFromQString(nativePath);
}

// Room for the settings file as it is plus the longest value a write can add.
constexpr std::uint64_t kSettingWriteMargin = 512;

} // namespace

std::string WriteProblemAdvice(WriteProblem problem) {
    switch (problem) {
    case WriteProblem::DiskFull:
        return Gbk("磁盘已满，请删除一些不用的文件，腾出空间后再试。");
    case WriteProblem::ReadOnly:
        return Gbk("这个文件夹所在的磁盘是只读的，请解除只读（例如写保护开关）后再试。");
    case WriteProblem::NoPermission:
        return Gbk("没有在这个文件夹里写入的权限，请让电脑管理员开放写入权限后再试。");
    case WriteProblem::FolderMissing:
        return Gbk("这个文件夹已经不存在了，请重新打开程序后再试。");
    case WriteProblem::Unknown:
        break;
    }
    return Gbk("请检查这个文件夹是否能写入。");
}

std::string SettingNotSavedText(std::string_view settingsPath) {
    const QString native = platform::NativePathFromText(settingsPath);
    if (SettingsFileDamaged(settingsPath)) {
        return Gbk("设置没能保存：设置文件已损坏（太大、读不出来或不是普通文件），"
                   "请删除或移走它后再试。\n文件：") +
               Shown(native);
    }
    const auto size = static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(native).size(), 0));
    const WriteProblem problem =
        platform::DiagnoseWriteProblem(settingsPath, size + kSettingWriteMargin);
    return Gbk("设置没能保存：") + WriteProblemAdvice(problem) + Gbk("\n文件夹：") +
           Shown(platform::WriteFolder(settingsPath));
}

std::string SettingsDamagedText(std::string_view settingsPath) {
    return Gbk("设置文件已损坏（太大、读不出来或不是普通文件），程序先按默认设置运行，"
               "改过的设置也保存不了。请删除或移走这个文件，再重新打开程序：\n") +
           Shown(platform::NativePathFromText(settingsPath));
}

std::string RosterNotSavedText(std::string_view target, std::uint64_t bytes) {
    const WriteProblem problem = platform::DiagnoseWriteProblem(target, bytes);
    // A missing class folder (or a bad name) keeps the general words, which name both.
    if (problem == WriteProblem::Unknown || problem == WriteProblem::FolderMissing) {
        return {};
    }
    return Gbk("保存失败：") + WriteProblemAdvice(problem) + Gbk("\n保存目录：") +
           Shown(platform::WriteFolder(target));
}

std::string RosterUnreadableText(std::string_view rosterPath) {
    return Gbk("这个班级的名单文件读不出来，请检查它的读取权限：\n") +
           Shown(platform::NativePathFromText(rosterPath));
}

std::string ClassFolderUnreadableText(std::string_view classFolder) {
    return Gbk("班级数据文件夹打不开，读不出里面的班级。请检查它的读取权限，"
               "或它是否还是一个文件夹：\n") +
           Shown(platform::NativePathFromText(classFolder));
}
