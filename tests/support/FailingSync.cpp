/*
 * Defines fsync so that the test program's calls resolve here. Each call records the descriptor's
 * path, read through /proc/self/fd, and fails with EIO when that path matches the marker, either
 * exactly or as a substring. The marker and the recorded paths live in function-local statics
 * shared by every call.
 */
#include "FailingSync.h"

#include <cerrno>
#include <climits>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

struct Failing {
    std::string marker;
    bool exact = false;
};

Failing &Fails() {
    static Failing failing;
    return failing;
}

std::string PathOf(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

std::vector<std::string> &Synced() {
    static std::vector<std::string> synced;
    return synced;
}

} // namespace

std::vector<std::string> TakeSyncedPaths() {
    return std::exchange(Synced(), {});
}

void FailSyncOfPathsContaining(std::string marker) {
    Fails() = {std::move(marker), false};
}

void FailSyncOfPath(std::string path) {
    Fails() = {std::move(path), true};
}

extern "C" int fsync(int fd) {
    const std::string path = PathOf(fd);
    Synced().push_back(path);
    const Failing &failing = Fails();
    if (!failing.marker.empty() &&
        (failing.exact ? path == failing.marker : path.find(failing.marker) != std::string::npos)) {
        errno = EIO;
        return -1;
    }
    // The raw system call is used because calling fsync by name would call this function again.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
