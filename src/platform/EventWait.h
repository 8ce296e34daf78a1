// Waiting on the GUI thread while window events keep being served.
#pragma once

// Returns after `milliseconds`, running the event loop meanwhile (timers fire, clicks are
// handled, a nested wait may start). Event-driven: the thread sleeps between events.
// Returns at once when the application is quitting.
void PumpEventsFor(int milliseconds);
