#include "ui/toolkit/Slide.h"

#include "core/Startup.h"
#include "platform/EventWait.h"
#include "ui/toolkit/ContentScale.h"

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
    using content_scale::MoveTo;
    using content_scale::Position;
    const bool arrived = SlideAxis(
        guard, left, [&] { return Position(*guard).x(); },
        [&](int d) { MoveTo(*guard, Position(*guard).x() + d, Position(*guard).y()); });
    if (arrived) {
        SlideAxis(
            guard, top, [&] { return Position(*guard).y(); },
            [&](int d) { MoveTo(*guard, Position(*guard).x(), Position(*guard).y() + d); });
    }
}
