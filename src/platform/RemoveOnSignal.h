// Files a running program owns that must not outlive it when it is ended by a signal (the
// session ending, Ctrl+C in a terminal, `kill`): the handler removes them and then lets the
// signal end the program as it would have.
#pragma once

#include <QString>

namespace platform {

// Removes `path` when the program is ended by SIGTERM, SIGINT or SIGHUP. At most two paths
// are kept; later ones are ignored. Does nothing where the system has no such signals.
void RemoveOnTerminatingSignal(const QString &path);

// The paths are no longer the program's (it let go of them itself): a late signal leaves
// alone whatever a new program has made at their names since.
void ForgetRemovalsOnSignal();

} // namespace platform
