// Talvenor: a roll-call program for classroom teachers.
#include "app/Startup.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Look.h"
#include "ui/toolkit/Services.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    PrepareProcess();
    ApplyProgramLook();
    const auto services = Services::real();
    MainWindow window(*services);
    // Shown first: the creation's web requests serve window events while they wait, so the
    // window is there and responsive even when a service is slow.
    window.show();
    window.runCreationSequence();
    return RunMessageLoop();
}
