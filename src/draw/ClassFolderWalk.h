// Collecting the roster files of the class folder into the found-roster tables.
#pragma once

#include <string>

// Walks `folder` (a program path) depth first: first its files, of every name, in the order
// the file system gives them, then each sub-folder in turn. Each file found goes into the
// next slot of RosterFolderTable (its folder, ending in "\") and RosterNameTable (its name)
// while FoundRosterCount counts up. The tables hold 120 files; the walk stops storing there.
// Folders reached twice (through links) are walked once, so the walk always ends, and a
// link that leads out of `folder` (to a folder above it, or to it again) is not followed.
// Returns the number of files found, stored or not.
int WalkClassFolder(const std::string &folder, const std::string &pattern = {});

// True when something stands at `folder` (a program path) that cannot be listed: a folder
// without read permission, a file, a broken link. A missing folder is not unreadable.
bool FolderUnreadable(const std::string &folder);
