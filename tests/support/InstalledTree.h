// This build installed into a temporary prefix with `cmake --install`, and where its parts
// land there.
#pragma once

#include <QString>
#include <QTemporaryDir>

class InstalledTree {
public:
    // Installs at once; error() says why when it failed.
    InstalledTree();

    const QString &error() const { return m_error; }
    QString path(const QString &relative) const { return m_prefix.filePath(relative); }
    QString program() const;
    // Where the program looks for its web-view module.
    QString webViewModule() const;

private:
    QTemporaryDir m_prefix;
    QString m_error;
};
