// Makes fsync fail with EIO for files whose path contains a marker, as a disk does that
// reports a write error only when asked to sync; every other fsync is done for real. Linked
// into a test program of its own, it stands in for the C library's fsync there.
#pragma once

#include <string>

void FailSyncOfPathsContaining(std::string marker); // empty: every sync is real again
