#include "draw/ClassFolderWalk.h"

#include "core/GlobalState.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QFileInfo>
#include <set>

namespace {

class Walk {
public:
    explicit Walk(QStringList nameFilters) : m_nameFilters(std::move(nameFilters)) {}

    void folder(std::string text) {
        if (!text.ends_with('\\')) {
            text += '\\';
        }
        // Keep the stored folder free of doubled separators.
        for (size_t at = text.find("\\\\"); at != std::string::npos; at = text.find("\\\\", at)) {
            text.erase(at, 1);
        }
        const QString native = platform::NativePathFromText(text);
        const QString canonical = QFileInfo(native).canonicalFilePath();
        if (canonical.isEmpty() || !m_visited.insert(canonical).second) {
            return; // missing, unreadable, or already walked through another link
        }
        const QDir dir(native);
        const QFileInfoList files = dir.entryInfoList(
            m_nameFilters, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QFileInfo &file : files) {
            const std::string name = platform::TextFromNativePath(file.fileName());
            if (platform::IsUnfinishedWrite(name)) {
                continue; // a save cut off by a crash, not a class
            }
            ++m_found;
            GlobalState &state = Globals();
            if (state.FoundRosterCount < kRosterTableSlots) {
                ++state.FoundRosterCount;
                state.RosterFolderTable.set(state.FoundRosterCount, text);
                state.RosterNameTable.set(state.FoundRosterCount, name);
            }
        }
        const QStringList subfolders =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
        for (const QString &name : subfolders) {
            folder(text + platform::TextFromNativePath(name));
        }
    }

    int found() const { return m_found; }

private:
    QStringList m_nameFilters;
    std::set<QString> m_visited;
    int m_found = 0;
};

} // namespace

int WalkClassFolder(const std::string &folder, const std::string &pattern) {
    // "*.*" means every file, with or without a dot in its name.
    const QString filter = pattern.empty() || pattern == "*.*"
                               ? QStringLiteral("*")
                               : platform::NativePathFromText(pattern);
    // The slots this walk may fill start empty, so the picker offers only the classes there
    // now, not one deleted or renamed since an earlier walk left its name in a slot.
    GlobalState &state = Globals();
    for (int slot = state.FoundRosterCount + 1; slot <= kRosterTableSlots; ++slot) {
        state.RosterFolderTable.set(slot, {});
        state.RosterNameTable.set(slot, {});
    }
    Walk walk({filter});
    walk.folder(folder);
    return walk.found();
}
