/*
 * The computer counts as online once any interface that is up, running and not loopback lists an
 * address. No server is ever contacted to check that it can be reached.
 */
#include "platform/Connectivity.h"

#include <QNetworkInterface>

bool SystemConnectivity::isOnline() {
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        if (!interface.addressEntries().isEmpty()) {
            return true;
        }
    }
    return false;
}
