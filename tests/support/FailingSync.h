// Makes fsync fail with EIO for files whose path contains a marker, as a disk does that
// reports a write error only when asked to sync; every other fsync is done for real. Linked
// into a test program of its own, it stands in for the C library's fsync there.
#pragma once

#include <string>
#include <vector>

void FailSyncOfPathsContaining(std::string marker); // empty: every sync is real again
// As above, for the one path given (a folder, and not the files in it).
void FailSyncOfPath(std::string path);

// The paths of everything synced since the last call, in order (a file being written that
// has no name yet shows as its folder and "#<number>").
std::vector<std::string> TakeSyncedPaths();
