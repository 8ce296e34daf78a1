#include "web/ScriptEngine.h"

#include <QJSEngine>
#include <QJSValue>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Interrupts the engine when the script outlives the limit; stops early when it finishes.
class Watchdog {
public:
    explicit Watchdog(QJSEngine &engine)
        : m_thread([this, &engine] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_wake.wait_for(lock, ScriptEngine::kLimit, [this] { return m_done; })) {
                  engine.setInterrupted(true); // safe from another thread
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread; // last: started once the members above exist
};

} // namespace

ScriptEngine::ScriptEngine() : m_engine(std::make_unique<QJSEngine>()) {}

ScriptEngine::~ScriptEngine() = default;

ScriptEngine::Result ScriptEngine::run(const QString &script) {
    QJSValue value;
    QStringList exception;
    {
        const Watchdog watchdog(*m_engine);
        value = m_engine->evaluate(script, QString(), 1, &exception);
    }
    const bool interrupted = m_engine->isInterrupted();
    m_engine->setInterrupted(false); // the flag stays set until cleared
    Result result;
    if (interrupted || value.isError() || !exception.isEmpty()) {
        return result;
    }
    result.ok = true;
    if (!value.isUndefined() && !value.isNull()) {
        result.text = value.toString();
    }
    result.number = value.toNumber();
    result.boolean = value.toBool();
    return result;
}
