// One script host process (talvenor-script) as the program sees it: scripts go in, their
// completion values come back, and a script that outlives its time is ended with the whole
// process. Idle hosts are kept for reuse, so a new engine costs no process start.
#pragma once

#include "web/ScriptProtocol.h"

#include <QProcess>
#include <chrono>
#include <memory>
#include <optional>

class ScriptHost {
public:
    ScriptHost() = default; // not started: use acquire()
    ScriptHost(const ScriptHost &) = delete;
    ScriptHost &operator=(const ScriptHost &) = delete;
    ~ScriptHost();

    // An idle host with a fresh engine, or a newly started one; nullptr when the host program
    // cannot be started.
    static std::unique_ptr<ScriptHost> acquire();
    // Gives a host back: it starts over with a fresh engine and waits for the next acquire().
    static void release(std::unique_ptr<ScriptHost> host);

    // The script's reply; nothing when it ran past `limit` or the host died (out of memory),
    // after which this host is gone for good.
    std::optional<script_protocol::Reply> run(const QString &script,
                                              std::chrono::milliseconds limit);
    bool alive() const { return m_process.state() == QProcess::Running; }

    // Where the host program is: TALVENOR_SCRIPT_HOST when set, else beside the program,
    // else in the program's module folder.
    static QString program();

private:
    void end();

    QProcess m_process;
};
