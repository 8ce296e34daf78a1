// talvenor-script: evaluates the scripts of the program's JSON helper in a process of its
// own, so that a hostile reply can be ended whatever it runs (a long sort, a getter that
// never returns) and can take no more memory than this process is allowed.
#include "web/ScriptProtocol.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <cerrno>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Enough for any real reply many times over; a script that wants more fails here instead of
// slowing the whole computer down.
constexpr rlim_t kMostAddressSpace = rlim_t{1024} * 1024 * 1024;

bool ReadExactly(int fd, char *data, size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const std::string &bytes) {
    const char *data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// GCC says it is building with AddressSanitizer through __SANITIZE_ADDRESS__, clang through
// __has_feature(address_sanitizer) only.
#if defined(__SANITIZE_ADDRESS__)
#define TALVENOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVENOR_ADDRESS_SANITIZER 1
#endif
#endif

void LimitMemory() {
#if !defined(TALVENOR_ADDRESS_SANITIZER)
    // (An address sanitizer maps terabytes of shadow memory and cannot run under a limit.)
    const rlimit limit{kMostAddressSpace, kMostAddressSpace};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

script_protocol::Reply Evaluate(QJSEngine &engine, const QString &script) {
    QStringList exception;
    const QJSValue value = engine.evaluate(script, QString(), 1, &exception);
    script_protocol::Reply reply;
    if (value.isError() || !exception.isEmpty()) {
        return reply;
    }
    if (!value.isUndefined() && !value.isNull()) {
        const QString text = value.toString();
        // Checked in characters first, so a huge value is never converted whole.
        if (text.size() > qsizetype{script_protocol::kLongestText}) {
            return reply;
        }
        reply.text = text.toStdString();
        if (reply.text.size() > script_protocol::kLongestText) {
            reply.text.clear();
            return reply;
        }
    }
    reply.ok = true;
    reply.number = value.toNumber();
    reply.boolean = value.toBool();
    return reply;
}

} // namespace

int main(int argc, char *argv[]) {
    LimitMemory();
    QCoreApplication application(argc, argv);
    auto engine = std::make_unique<QJSEngine>();
    for (;;) {
        char header[1 + sizeof(std::uint32_t)];
        if (!ReadExactly(STDIN_FILENO, header, sizeof header)) {
            return 0; // the program has gone or closed the pipe
        }
        std::uint32_t length = 0;
        std::memcpy(&length, header + 1, sizeof length);
        std::string script(length, '\0');
        if (!ReadExactly(STDIN_FILENO, script.data(), length)) {
            return 0;
        }
        if (header[0] == script_protocol::kReset) {
            engine = std::make_unique<QJSEngine>();
            continue;
        }
        const script_protocol::Reply reply =
            Evaluate(*engine, QString::fromUtf8(script.data(), static_cast<qsizetype>(length)));
        if (!WriteAll(STDOUT_FILENO, script_protocol::EncodeReply(reply))) {
            return 0;
        }
    }
}
