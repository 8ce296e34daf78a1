// Talvenor: a roll-call program for classroom teachers.
#include "app/Startup.h"
#include "platform/ScreenFit.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Look.h"
#include "ui/toolkit/OnScreen.h"
#include "ui/toolkit/Services.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // Before the application exists: the scale that fits the window to this screen.
    platform::ChooseScaleFactor(MainWindow::kWidth, MainWindow::kHeight);
    QApplication application(argc, argv);
    PrepareProcess();
    ApplyProgramLook();
    const auto services = Services::real();
    MainWindow window(*services);
    KeepOnScreen(window);
    // Shown first: the creation's web requests serve window events while they wait, so the
    // window is there and responsive even when a service is slow.
    window.show();
    window.runCreationSequence();
    return RunMessageLoop();
}
