// A Qt application for fuzz targets that need one, created once: a core application where
// only processes and events are needed, a widget application (on the offscreen platform)
// where a widget is built.
#pragma once

#include <QCoreApplication>
#include <memory>

template <typename Application> void EnsureFuzzApplicationOf() {
    // It lives until the process ends: destroyed by an exit handler it would run after Qt's
    // own global objects are gone.
    static Application *application = nullptr;
    if (!application) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<Application>(argc, argv).release();
    }
}
