// Waiting on the GUI thread while window events keep being served.
#pragma once

// Marks the program as ending, for good: from then on every wait returns at once and every
// web transfer, running or new, is abandoned, so nothing can hold the program alive.
void MarkProgramEnding();
bool ProgramEnding();

// Returns after `milliseconds`, running the event loop meanwhile (timers fire, clicks are
// handled, a nested wait may start). Event-driven: the thread sleeps between events.
// Returns false, early, when the program is ending (or there is no application), also
// when it started ending during the wait.
bool PumpEventsFor(int milliseconds);

// Holds the caller for `amount` units (0 milliseconds, 1 seconds, 2 minutes, 3 hours; any
// other unit counts as milliseconds) while serving window events. Re-entrant: a wait started
// by an event inside it ends at its own time, and the outer one at its own. Returns true.
bool WaitPumpingEvents(long long amount, int unit);
