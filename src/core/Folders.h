// The program's folders and files, rebuilt from ProgramFilesFolder on every call so that a
// changed "ProgramFiles" variable is always honoured.
#pragma once

#include <string>

// ProgramFilesFolder + "\Talvenor1.3"
std::string DataFolder();
// ProgramFilesFolder + "\Talvenor1.3\班级数据"
std::string ClassFolder();
// ProgramFilesFolder + "\Talvenor1.3\abdata.ini"
std::string SettingsFilePath();

// Creates DataFolder and ClassFolder when they are missing; true when both exist after.
bool EnsureDataFolders();
