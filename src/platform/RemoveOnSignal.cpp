#include "platform/RemoveOnSignal.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>
#endif

namespace platform {

#ifndef Q_OS_WIN

namespace {

// Written once before the handler is installed and only read by it: a signal handler may
// touch nothing that allocates or locks.
constexpr std::size_t kMaxPaths = 2;
constexpr std::size_t kMaxPathBytes = 4096;
std::array<std::array<char, kMaxPathBytes>, kMaxPaths> g_paths{};
// Counts only paths written whole, so the handler never reads one half written.
volatile std::sig_atomic_t g_pathCount = 0;

extern "C" void RemoveAndEnd(int signal) {
    const auto count = static_cast<std::size_t>(g_pathCount);
    for (std::size_t i = 0; i < count; ++i) {
        ::unlink(g_paths[i].data());
    }
    // Ended by the same signal, as without this handler: whoever sent it sees that.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void RemoveOnTerminatingSignal(const QString &path) {
    const QByteArray bytes = QFile::encodeName(path);
    const auto index = static_cast<std::size_t>(g_pathCount);
    if (index >= kMaxPaths || bytes.isEmpty() ||
        static_cast<std::size_t>(bytes.size()) >= kMaxPathBytes) {
        return;
    }
    std::memcpy(g_paths[index].data(), bytes.constData(), bytes.size());
    g_paths[index][bytes.size()] = '\0';
    g_pathCount = static_cast<std::sig_atomic_t>(index + 1);
    if (index > 0) {
        return; // the handler is in place since the first path
    }
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        // A signal someone chose to ignore (nohup) stays ignored.
        if (previous.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

void ForgetRemovalsOnSignal() {
    g_pathCount = 0;
}

#else

void RemoveOnTerminatingSignal(const QString &) {}
void ForgetRemovalsOnSignal() {}

#endif

} // namespace platform
