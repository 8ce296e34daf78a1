#include "web/ScriptEngine.h"

#include "web/ScriptHost.h"

ScriptEngine::ScriptEngine() = default;

ScriptEngine::~ScriptEngine() {
    ScriptHost::release(std::move(m_host));
}

ScriptEngine::Result ScriptEngine::run(const QString &script) {
    if (!m_host || !m_host->alive()) {
        m_host = ScriptHost::acquire();
        if (!m_host) {
            return {};
        }
        for (const QString &setup : m_setup) {
            m_host->run(setup, kLimit);
        }
    }
    const std::optional<script_protocol::Reply> reply = m_host->run(script, kLimit);
    if (!reply) {
        m_host.reset(); // ended; the next script starts over
        return {};
    }
    Result result;
    result.ok = reply->ok;
    result.text = QString::fromStdString(reply->text);
    result.number = reply->number;
    result.boolean = reply->boolean;
    return result;
}

ScriptEngine::Result ScriptEngine::runSetup(const QString &script) {
    m_setup.push_back(script);
    return run(script);
}
