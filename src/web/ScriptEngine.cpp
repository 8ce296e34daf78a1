/*
 * Runs scripts through a pooled ScriptHost. A fresh host is brought up with every recorded setup
 * script before the next script runs, and startBudget can cap the wall-clock time of a whole
 * series of scripts with one deadline.
 */
#include "web/ScriptEngine.h"

#include "web/ScriptHost.h"

ScriptEngine::ScriptEngine() = default;

ScriptEngine::~ScriptEngine() {
    // Handing the host back lets the next engine reuse the process instead of starting one.
    ScriptHost::release(std::move(m_host));
}

ScriptEngine::Result ScriptEngine::run(const QString &script) {
    std::chrono::milliseconds limit = kLimit;
    if (m_budget) {
        // Each script gets the smaller of kLimit and the budget left: e.g. 300 ms left gives a 300
        // ms limit.
        limit = std::min(limit, std::chrono::duration_cast<std::chrono::milliseconds>(
                                    m_budget->remainingTimeAsDuration()));
        if (limit.count() <= 0) {
            m_budgetSpent = true;
            return {};
        }
    }
    if (!m_host || !m_host->alive()) {
        m_host = ScriptHost::acquire();
        if (!m_host) {
            return {};
        }
        for (const QString &setup : m_setup) {
            // Setup replays get the full kLimit each, not the budget's share.
            m_host->run(setup, kLimit);
        }
    }
    const std::optional<script_protocol::Reply> reply = m_host->run(script, limit);
    if (!reply) {
        // While a budget runs, any failed reply counts as spending it, whether the time ran out or
        // the host died.
        m_budgetSpent = m_budgetSpent || m_budget.has_value();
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

void ScriptEngine::startBudget() {
    m_budget = QDeadlineTimer(kLimit);
    m_budgetSpent = false;
}

ScriptEngine::Result ScriptEngine::runSetup(const QString &script) {
    // Recorded before running, so every later start over replays it.
    m_setup.push_back(script);
    return run(script);
}
