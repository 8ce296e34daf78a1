// A JavaScript engine for the JSON helper: a sandbox with nothing of the program in it,
// where no script may run longer than a fixed limit.
#pragma once

#include <QString>
#include <chrono>
#include <memory>

class QJSEngine;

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
    // interrupted and counts as failed.
    Result run(const QString &script);

private:
    std::unique_ptr<QJSEngine> m_engine;
};
