#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace {

// A single timer can wait about 24 days; longer waits are made of several.
constexpr long long kLongestTimer = 0x7FFFFFFF;

std::atomic<bool> g_ending{false};

} // namespace

void MarkProgramEnding() {
    g_ending = true;
}

bool ProgramEnding() {
    return g_ending;
}

bool PumpEventsFor(int milliseconds) {
    if (ProgramEnding() || QCoreApplication::closingDown() || !QCoreApplication::instance()) {
        return false;
    }
    QEventLoop loop;
    bool timedOut = false;
    QTimer::singleShot(milliseconds < 0 ? 0 : milliseconds, &loop, [&loop, &timedOut] {
        timedOut = true;
        loop.quit();
    });
    loop.exec();
    return timedOut && !ProgramEnding();
}

bool WaitPumpingEvents(long long amount, int unit) {
    static constexpr long long kMultiplier[] = {1, 1000, 60000, 3600000};
    const long long multiplier = (unit >= 0 && unit <= 3) ? kMultiplier[unit] : 1;
    const long long total = amount > 0 ? amount * multiplier : 0;
    QElapsedTimer elapsed;
    elapsed.start();
    // Event-driven: the loop sleeps until an event or the due time; nested waits started
    // by those events leave the due time of this one unchanged.
    for (long long left = total; left > 0; left = total - elapsed.elapsed()) {
        if (!PumpEventsFor(static_cast<int>(std::min(left, kLongestTimer)))) {
            break; // the program is ending
        }
    }
    return true;
}
