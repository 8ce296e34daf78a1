/*
 * Installs the build tree with cmake --install into a fresh temporary prefix when constructed.
 * program and webViewModule name installed files through path. Any failure is kept as an error
 * text rather than thrown.
 */
#include "InstalledTree.h"

#include <QProcess>

InstalledTree::InstalledTree() {
    if (!m_prefix.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    QProcess install;
    install.start(QStringLiteral(TALVENOR_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(TALVENOR_BUILD_DIR),
                   QStringLiteral("--prefix"), m_prefix.path()});
    // The process gets up to 60 seconds, and a timeout counts as a failure just like a nonzero
    // exit code.
    if (!install.waitForFinished(60000) || install.exitCode() != 0) {
        m_error = QStringLiteral("cmake --install failed: ") +
                  QString::fromLocal8Bit(install.readAllStandardError());
    }
}

QString InstalledTree::program() const {
    return path(QStringLiteral(TALVENOR_BINDIR "/talvenor"));
}

QString InstalledTree::webViewModule() const {
    return path(
        QStringLiteral(TALVENOR_BINDIR "/" TALVENOR_MODULE_FROM_PROGRAM "/talvenor_webview.so"));
}
