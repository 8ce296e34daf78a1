#include "FailingSync.h"

#include <cerrno>
#include <climits>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string &Marker() {
    static std::string marker;
    return marker;
}

std::string PathOf(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

} // namespace

void FailSyncOfPathsContaining(std::string marker) {
    Marker() = std::move(marker);
}

extern "C" int fsync(int fd) {
    if (!Marker().empty() && PathOf(fd).find(Marker()) != std::string::npos) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
