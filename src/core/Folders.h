// The program's folders and files, rebuilt from ProgramFilesFolder on every call so that a
// changed "ProgramFiles" variable is always honoured. All are native paths.
#pragma once

#include <QString>

// ProgramFilesFolder/Talvenor1.3
QString DataFolder();
// ProgramFilesFolder/Talvenor1.3/班级数据
QString ClassFolder();
// ProgramFilesFolder/Talvenor1.3/abdata.ini
QString SettingsFilePath();

// Creates DataFolder and ClassFolder when they are missing; true when both exist after.
bool EnsureDataFolders();
