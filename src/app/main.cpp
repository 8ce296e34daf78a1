// Talvenor: a roll-call program for classroom teachers.
#include "app/Startup.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Services.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    PrepareProcess();
    const auto services = Services::real();
    MainWindow window(*services);
    window.runCreationSequence();
    window.show();
    return RunMessageLoop();
}
