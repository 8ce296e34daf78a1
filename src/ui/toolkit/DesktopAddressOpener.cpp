/*
 * Hands an address, read as UTF-8, to Qt's desktop services and reports whether it opened.
 */
#include "ui/toolkit/DesktopAddressOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopAddressOpener::open(const std::string &address) {
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(address)));
}
