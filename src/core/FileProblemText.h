// What the teacher is told when a file or folder of the program cannot be used: what went
// wrong in plain words, what to do about it, and where, the place as a native path.
#pragma once

#include "platform/WriteProblem.h"

#include <QString>
#include <cstdint>

// The reason and its fix, as one sentence or two ("磁盘已满，…").
QString WriteProblemAdvice(platform::WriteProblem problem);

// A setting could not be written to the settings file at `settingsPath`.
QString SettingNotSavedText(const QString &settingsPath);

// At start-up: the settings file at `settingsPath` cannot be used (see SettingsFileDamaged),
// so the program runs with the defaults and nothing is stored.
QString SettingsDamagedText(const QString &settingsPath);

// A roster of `bytes` bytes could not be written to `target`; empty when the disk shows no
// reason of its own (a bad name, a missing folder), so the caller keeps its general words.
QString RosterNotSavedText(const QString &target, std::uint64_t bytes);

// At start-up: the class folder (a native path) is not there and could not be made, so no
// class can be saved; says why (a file standing in its place, a read-only disk, no right to
// write) and where: the file in the way, or the nearest folder there that refuses.
QString ClassFolderNotMadeText(const QString &classFolder);
// The class folder (a native path) exists but cannot be listed.
QString ClassFolderUnreadableText(const QString &classFolder);

// A class's roster file (a native path) is gone: moved, renamed or deleted since it was chosen.
QString RosterMissingText(const QString &rosterPath);
// A class's roster file (a native path) exists but cannot be read (no permission to read it).
QString RosterUnreadableText(const QString &rosterPath);
// A class's roster file (a native path) is far larger than any class list (`mostBytes`), and
// is not read.
QString RosterTooLargeText(const QString &rosterPath, std::uint64_t mostBytes);
// A class's "roster" (a native path) is no regular file: a folder, a pipe, a device.
QString RosterNotAFileText(const QString &rosterPath);
