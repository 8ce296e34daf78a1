/*
 * Lists where a module may be found, in the order callers should try them.
 */
#include "platform/ModulePath.h"

#include <QCoreApplication>

#ifndef TALVENOR_MODULE_DIR_FROM_PROGRAM
// With this default the third candidate names the same file as the second.
#define TALVENOR_MODULE_DIR_FROM_PROGRAM "."
#endif

namespace platform {

QStringList ModuleCandidates(const char *variable, const QString &fileName) {
    QStringList candidates;
    const QString configured = qEnvironmentVariable(variable);
    if (!configured.isEmpty()) {
        candidates << configured;
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    candidates << programFolder + QLatin1Char('/') + fileName
               << programFolder + QStringLiteral("/" TALVENOR_MODULE_DIR_FROM_PROGRAM "/") +
                      fileName;
    return candidates;
}

} // namespace platform
