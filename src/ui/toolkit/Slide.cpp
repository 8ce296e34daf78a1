#include "ui/toolkit/Slide.h"

#include "app/Startup.h"
#include "platform/EventWait.h"

#include <QPointer>
#include <QWidget>

namespace {

constexpr int kStepMilliseconds = 20;

// One axis: `read` gives the coordinate, `step` moves it by +1 or -1.
template <typename Read, typename Step>
bool SlideAxis(const QPointer<QWidget> &control, int target, Read read, Step step) {
    while (control && !EndRequested()) {
        if (read() == target) {
            return true;
        }
        PumpEventsFor(kStepMilliseconds);
        // A nested slide started during the wait may have moved the control already.
        if (control && read() != target) {
            step(read() < target ? 1 : -1);
        }
    }
    return false;
}

} // namespace

void SlideTo(QWidget &control, int left, int top) {
    const QPointer<QWidget> guard(&control);
    const bool arrived = SlideAxis(
        guard, left, [&] { return guard->x(); },
        [&](int d) { guard->move(guard->x() + d, guard->y()); });
    if (arrived) {
        SlideAxis(
            guard, top, [&] { return guard->y(); },
            [&](int d) { guard->move(guard->x(), guard->y() + d); });
    }
}
