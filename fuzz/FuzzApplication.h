// A Qt application for fuzz targets that need one (widgets, the script engine), created once
// on the offscreen platform.
#pragma once

#include <QApplication>
#include <memory>

inline void EnsureFuzzApplication() {
    // It lives until the process ends: destroyed by an exit handler it would run after Qt's
    // own global objects are gone.
    static QApplication *application = nullptr;
    if (!application) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv).release();
    }
}
