#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void PumpEventsFor(int milliseconds) {
    if (QCoreApplication::closingDown()) {
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds < 0 ? 0 : milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
