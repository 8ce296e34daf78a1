#include "core/Folders.h"

#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "platform/TextCodec.h"

std::string DataFolder() {
    return platform::ProgramFilesFolder() + "\\Talvenor1.3";
}

std::string ClassFolder() {
    return platform::ProgramFilesFolder() + platform::Gbk("\\Talvenor1.3\\班级数据");
}

std::string SettingsFilePath() {
    return platform::ProgramFilesFolder() + "\\Talvenor1.3\\abdata.ini";
}

bool EnsureDataFolders() {
    return platform::CreateFolder(DataFolder()) && platform::CreateFolder(ClassFolder());
}
