#include "draw/ClassFolderWalk.h"

#include "platform/FileSystem.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

// Whether `inner` (canonical) is `outer` (canonical) or lies below it.
bool Within(const QString &inner, const QString &outer) {
    return inner == outer ||
           inner.startsWith(outer.endsWith(u'/') ? outer : outer + u'/', Qt::CaseSensitive);
}

// Chinese order with numbers by value: a teacher finds 1班, 2班 … 10班 in turn.
QCollator TeachersOrder() {
    QCollator order(QLocale(QLocale::Chinese, QLocale::China));
    order.setNumericMode(true);
    order.setCaseSensitivity(Qt::CaseInsensitive);
    return order;
}

class Walk {
public:
    explicit Walk(QStringList nameFilters) : m_nameFilters(std::move(nameFilters)) {}

    void folder(const QString &path, const QString &within = {}) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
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
        const QDir dir(path);
        QFileInfoList files = dir.entryInfoList(
            m_nameFilters, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        std::sort(files.begin(), files.end(), [this](const QFileInfo &a, const QFileInfo &b) {
            return m_order.compare(a.fileName(), b.fileName()) < 0;
        });
        for (const QFileInfo &file : files) {
            if (platform::IsUnfinishedWrite(file.fileName())) {
                continue; // a save cut off by a crash, not a class
            }
            if (!file.isFile()) {
                continue; // a pipe, or a link to nothing (or to itself): no roster to read
            }
            ++m_found.count;
            if (m_found.rosters.size() < static_cast<size_t>(kListedClasses)) {
                m_found.rosters.push_back({path, file.fileName(), within});
            }
        }
        QStringList subfolders =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
        std::sort(subfolders.begin(), subfolders.end(), m_order);
        for (const QString &name : subfolders) {
            folder(path + u'/' + name, within.isEmpty() ? name : within + u'/' + name);
        }
    }

    FoundRosters found() && { return std::move(m_found); }

private:
    QStringList m_nameFilters;
    QCollator m_order = TeachersOrder();
    QString m_root; // the walked folder, canonical: nothing outside it is walked
    std::set<QString> m_visited;
    FoundRosters m_found;
};

} // namespace

FoundRosters WalkClassFolder(const QString &folder, const QString &pattern) {
    // "*.*" means every file, with or without a dot in its name.
    const QString filter =
        pattern.isEmpty() || pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
    Walk walk({filter});
    // The folders it lists keep no doubled or trailing separators.
    walk.folder(QDir::cleanPath(folder));
    return std::move(walk).found();
}

QStringList ClassLabels(const std::vector<FoundRoster> &rosters) {
    QHash<QString, int> uses;
    for (const FoundRoster &roster : rosters) {
        ++uses[roster.name];
    }
    QStringList labels;
    for (const FoundRoster &roster : rosters) {
        const bool shared = uses.value(roster.name) > 1 && !roster.within.isEmpty();
        labels << (shared ? roster.within + u'/' + roster.name : roster.name);
    }
    return labels;
}

bool FolderUnreadable(const QString &folder) {
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
        return false; // not there at all: simply no classes yet
    }
    std::error_code error;
    const std::filesystem::directory_iterator listing(
        std::filesystem::path(folder.toStdU16String()), error);
    return static_cast<bool>(error);
}
