/*
 * Starts, pools and talks to script host processes. acquire takes an idle process from a small
 * static pool, dropping dead ones, or starts a new one. run writes one request and blocks on the
 * pipe until the whole reply arrives or one deadline runs out. release sends a reset and pools the
 * process, or lets it be destroyed. Any failed exchange kills the process, so no later call reads
 * a reply left half-read.
 */
#include "web/ScriptHost.h"

#include "platform/Diagnostics.h"
#include "platform/ModulePath.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <vector>

namespace {

constexpr int kStartMilliseconds = 10000;
// Hosts kept waiting; more engines than this at once start their own.
constexpr size_t kMostIdle = 2;

std::vector<std::unique_ptr<ScriptHost>> &IdleHosts() {
    static std::vector<std::unique_ptr<ScriptHost>> idle;
    // The initialiser runs only on the first call, so the post routine is registered once.
    static const bool cleared = [] {
        // Ended while the application still exists, not by a static destructor after it.
        qAddPostRoutine([] { IdleHosts().clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    return idle;
}

} // namespace

QString ScriptHost::program() {
    const QStringList candidates =
        platform::ModuleCandidates("TALVENOR_SCRIPT_HOST", QStringLiteral("talvenor-script"));
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isExecutable()) {
            return candidate;
        }
    }
    // With no executable candidate the last one is returned anyway, and a failed start in acquire
    // then logs it.
    return candidates.last();
}

std::unique_ptr<ScriptHost> ScriptHost::acquire() {
    auto &idle = IdleHosts();
    // Dead pooled hosts are destroyed at the end of each iteration; the first live one is handed
    // out.
    while (!idle.empty()) {
        std::unique_ptr<ScriptHost> host = std::move(idle.back());
        idle.pop_back();
        if (host->alive()) {
            return host;
        }
    }
    auto host = std::make_unique<ScriptHost>();
    host->m_process.setProgram(program());
    // The host's error output goes straight to the program's own, leaving stdout for replies only.
    host->m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host->m_process.start(QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!host->m_process.waitForStarted(kStartMilliseconds)) {
        qCWarning(platform::lcModule) << "script host not started:" << host->m_process.program()
                                      << host->m_process.errorString();
        // The unstarted host is destroyed here, and its destructor has nothing to end.
        return nullptr;
    }
    return host;
}

void ScriptHost::release(std::unique_ptr<ScriptHost> host) {
    if (!host || !host->alive() || IdleHosts().size() >= kMostIdle) {
        return; // its destructor ends it
    }
    // The reset gets no reply, so nothing is read; it waits in the pipe ahead of the next request.
    host->m_process.write(
        QByteArray::fromStdString(script_protocol::EncodeRequest(script_protocol::kReset, {})));
    IdleHosts().push_back(std::move(host));
}

ScriptHost::~ScriptHost() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel(); // the host ends when its input does
        // The host has up to one second to end on its own, then it is killed.
        if (!m_process.waitForFinished(1000)) {
            end();
        }
    }
}

void ScriptHost::end() {
    m_process.kill();
    // After the kill alive() is false, so this host refuses every later run.
    m_process.waitForFinished(1000);
}

std::optional<script_protocol::Reply> ScriptHost::run(const QString &script,
                                                      std::chrono::milliseconds limit) {
    if (!alive()) {
        return std::nullopt;
    }
    // One deadline covers both waits below, so header and text together must arrive within limit.
    const QDeadlineTimer deadline(limit);
    m_process.write(QByteArray::fromStdString(
        script_protocol::EncodeRequest(script_protocol::kRun, script.toStdString())));
    // Waiting serves no window events: the window is held no longer than the limit.
    const auto waitFor = [this, &deadline](qint64 bytes) {
        while (m_process.bytesAvailable() < bytes) {
            // Each wait shrinks as the deadline nears; a failed wait means time ran out or the
            // process ended.
            if (!m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                return false;
            }
        }
        return true;
    };
    if (!waitFor(static_cast<qint64>(script_protocol::kReplyHeaderBytes))) {
        // Killing the process is required: a reply still in the pipe would otherwise be read as
        // the next script's header.
        end();
        return std::nullopt;
    }
    const QByteArray header = m_process.read(script_protocol::kReplyHeaderBytes);
    std::uint32_t textBytes = 0;
    script_protocol::Reply reply =
        script_protocol::DecodeReplyHeader(header.constData(), &textBytes);
    // A host that says more than a reply may carry is not believed.
    if (textBytes > script_protocol::kLongestText || !waitFor(textBytes)) {
        end();
        return std::nullopt;
    }
    reply.text = m_process.read(textBytes).toStdString();
    return reply;
}
