// Talvenor: a roll-call program for classroom teachers.
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/Startup.h"
#include "desktop/ScreenFit.h"
#include "platform/SingleInstance.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Look.h"
#include "ui/toolkit/OnScreen.h"
#include "ui/toolkit/RealServices.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // Before the application exists: the scale that fits the window to this screen.
    platform::ChooseScaleFactor(MainWindow::kWidth, MainWindow::kHeight);
    QApplication application(argc, argv);
    // Our addition: started again (a double click too many), the program already running
    // comes forward instead of a second one.
    platform::SingleInstance instance(DataFolder());
    if (!instance.first() && instance.askFirstToComeForward()) {
        return 0;
    }
    PrepareProcess();
    ApplyProgramLook();
    const auto services = RealServices();
    MainWindow window(*services, Globals().AppSettings);
    if (KeepOnScreen(window)) {
        // The frame above was a guess; the window manager's may be thinner.
        CorrectByRealFrame(window);
    }
    // Shown first: the creation's web requests serve window events while they wait, so the
    // window is there and responsive even when a service is slow.
    window.show();
    QObject::connect(&instance, &platform::SingleInstance::comeForwardAsked, &window,
                     &MainWindow::comeForward);
    FollowScreen(window);
    window.runCreationSequence();
    return RunMessageLoop();
}
