// A JavaScript engine for the JSON helper: a sandbox with nothing of the program in it,
// where no script may run longer than a fixed limit. Scripts run in a host process of their
// own (talvenor-script): a script past the limit is ended with that process, whatever it is
// doing, and the process may take no more than a fixed amount of memory.
#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class ScriptHost;

class ScriptEngine {
public:
    static constexpr std::chrono::milliseconds kLimit{2000};

    ScriptEngine();
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine &) = delete;
    ScriptEngine &operator=(const ScriptEngine &) = delete;

    struct Result {
        bool ok = false;      // ran to its end without an exception
        QString text;         // the completion value as text ("" for undefined and null)
        double number = 0;    // ... as a number (0 when not ok)
        bool boolean = false; // ... as a boolean (false when not ok)
    };

    // Runs the script text in the global scope. A script still running after kLimit is
    // ended and counts as failed; the engine then starts over, with its setup scripts.
    Result run(const QString &script);

    // Runs a script that prepares the engine (definitions the later scripts use); it is run
    // again first whenever the engine starts over.
    Result runSetup(const QString &script);

    // From now on the scripts run share one budget of kLimit in all (one server reply and
    // every question asked of it), so no reply holds the caller longer, however many
    // questions it takes; a script that finds the budget spent fails without running.
    void startBudget();
    // Whether a script since startBudget() failed for want of time.
    bool budgetSpent() const { return m_budgetSpent; }

private:
    std::unique_ptr<ScriptHost> m_host;
    std::vector<QString> m_setup;
    std::optional<QDeadlineTimer> m_budget;
    bool m_budgetSpent = false;
};
