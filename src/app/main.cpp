// Talvenor: a roll-call program for classroom teachers.
#include "app/Startup.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/QtDialogs.h"
#include "ui/toolkit/Services.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    PrepareProcess();
    Services services(std::make_unique<QtDialogs>());
    MainWindow window(services);
    window.show();
    return RunMessageLoop();
}
