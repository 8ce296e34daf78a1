/*
 * Converts between the program's GBK, backslash-separated path texts and native QString paths, and
 * locates the program and data folders in that text form.
 */
#include "platform/NativePath.h"

#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace platform {

#ifdef Q_OS_WIN
QString NativePathFromText(std::string_view path) {
    return QStringFromGbk(path);
}

std::string TextFromNativePath(const QString &nativePath) {
    return GbkFromQString(QDir::toNativeSeparators(nativePath));
}

// The fixed folder wins whenever it exists; an unset ProgramFiles variable then gives an empty
// text.
std::string ProgramFilesFolder() {
    const QString fixed = QStringLiteral("C:\\Program Files");
    if (QFileInfo::exists(fixed)) {
        return GbkFromQString(fixed);
    }
    return GbkFromQString(qEnvironmentVariable("ProgramFiles"));
}
#else
QString NativePathFromText(std::string_view path) {
    // Converting first keeps a trail byte of 0x5C inside a character from becoming "/".
    QString native = QStringFromGbk(path);
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return native;
}

std::string TextFromNativePath(const QString &nativePath) {
    QString text = nativePath;
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return GbkFromQString(text);
}

// An empty ProgramFiles falls back to XDG_DATA_HOME only when that is absolute, else to the home
// folder's .local/share.
std::string ProgramFilesFolder() {
    QString folder = qEnvironmentVariable("ProgramFiles");
    if (folder.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        folder =
            QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + QStringLiteral("/.local/share");
    }
    // Callers append "\Talvenor1.3", so a trailing separator would double it.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        // Strips trailing slashes but keeps a lone root: "/data//" becomes "/data", while "/"
        // stays.
        folder.chop(1);
    }
    return TextFromNativePath(folder);
}
#endif

// The executable's folder, converted to the program's GBK text with backslashes.
std::string ProgramFolder() {
    return TextFromNativePath(QCoreApplication::applicationDirPath());
}

} // namespace platform
