// Collecting the roster files of the class folder: the classes the picker offers.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The picker lists this many classes; a walk keeps no more.
inline constexpr int kListedClasses = 120;

// One roster file found by a walk, by native paths.
struct FoundRoster {
    QString folder; // as reached from the walked folder, without a trailing separator
    QString name;   // the file's name, shown in the picker
    QString within; // the sub-folder below the walked folder ("初二/甲"), empty for its own files

    QString path() const { return folder + u'/' + name; }
};

// What a walk found: the first kListedClasses roster files in walk order, and how many
// there were in all, kept or not.
struct FoundRosters {
    std::vector<FoundRoster> rosters;
    int count = 0;
};

// Walks `folder` (a native path) depth first: first its files, of every name, then each
// sub-folder in turn, files and sub-folders in Chinese order (numbers by their value, "2班"
// before "10班"; Chinese by pinyin; then letters, without regard to case), whatever order
// the file system keeps them in. Every walk starts afresh, so a
// class deleted or renamed since an earlier walk is not among what it returns. Folders
// reached twice (through links) are walked once, so the walk always ends, and a link that
// leads out of `folder` (to a folder above it, or to it again) is not followed.
FoundRosters WalkClassFolder(const QString &folder, const QString &pattern = {});

// What the picker shows for each class: its file's name, or, where sub-folders hold files of
// the same name, the name with its sub-folder ("初二/三班.txt"), so the teacher can tell them
// apart.
QStringList ClassLabels(const std::vector<FoundRoster> &rosters);

// True when something stands at `folder` (a native path) that cannot be listed: a folder
// without read permission, a file, a broken link. A missing folder is not unreadable.
bool FolderUnreadable(const QString &folder);
