#include "draw/ClassFolderWalk.h"

#include "core/GlobalState.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

// Whether `inner` (canonical) is `outer` (canonical) or lies below it.
bool Within(const QString &inner, const QString &outer) {
    return inner == outer ||
           inner.startsWith(outer.endsWith(u'/') ? outer : outer + u'/', Qt::CaseSensitive);
}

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
        if (m_root.isEmpty()) {
            m_root = canonical;
        } else if (!Within(canonical, m_root)) {
            // A link out of the class folder (to a folder above it, say) would list the
            // settings file and whatever lies around it as classes.
            return;
        }
        const QDir dir(native);
        const QFileInfoList files = dir.entryInfoList(
            m_nameFilters, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QFileInfo &file : files) {
            const std::string name = platform::TextFromNativePath(file.fileName());
            if (platform::IsUnfinishedWrite(name)) {
                continue; // a save cut off by a crash, not a class
            }
            if (!file.isFile()) {
                continue; // a pipe, or a link to nothing (or to itself): no roster to read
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
    QString m_root; // the walked folder, canonical: nothing outside it is walked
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

bool FolderUnreadable(const std::string &folder) {
    const QString native = platform::NativePathFromText(folder);
    if (!QFileInfo::exists(native) && !QFileInfo(native).isSymLink()) {
        return false; // not there at all: simply no classes yet
    }
    std::error_code error;
    const std::filesystem::directory_iterator listing(
        std::filesystem::path(native.toStdU16String()), error);
    return static_cast<bool>(error);
}
