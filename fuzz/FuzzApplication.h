// A Qt application for fuzz targets that need one (the script host's process and its
// events), created once.
#pragma once

#include <QCoreApplication>
#include <memory>

inline void EnsureFuzzApplication() {
    // It lives until the process ends: destroyed by an exit handler it would run after Qt's
    // own global objects are gone.
    static QCoreApplication *application = nullptr;
    if (!application) {
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv).release();
    }
}
