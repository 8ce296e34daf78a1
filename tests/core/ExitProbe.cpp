// A process that starts as the program does and ends without the message loop, as the
// screenshot tool and an early exit do: the exit routine then runs from the exit handlers.
#include "core/GlobalState.h"
#include "core/Startup.h"

#include <QCoreApplication>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    PrepareProcess();
    // Something for the exit routine to release.
    Globals().AppSettings.VoiceEnabled = true;
    return 0;
}
