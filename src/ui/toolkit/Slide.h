// Moving a control across its parent one pixel at a time.
#pragma once

class QWidget;

// Moves `control` to (left, top): one pixel per 20 ms, horizontally first, then vertically,
// serving window events while it waits. A control already there does not move. Stops early
// when the program is ending or the control is destroyed meanwhile.
void SlideTo(QWidget &control, int left, int top);
