// A process that starts as the program does and ends without the message loop, as the
// screenshot tool and an early exit do: the exit routine then runs from the exit handlers.
#include "core/GlobalState.h"
#include "core/Startup.h"

#include <QCoreApplication>
#include <QString>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    PrepareProcess();
    // Long enough to live on the heap, where releasing it twice would be seen.
    Globals().LastUsageCount = QString(100, u'x');
    return 0;
}
