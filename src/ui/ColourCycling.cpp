#include "ui/ColourCycling.h"

#include "platform/RandomSource.h"

#include <chrono>

int WalkComponent(int start, RandomSource &random, std::atomic<int> &current,
                  const std::function<bool(int milliseconds)> &wait) {
    random.seedFromClock();
    const int target = random.between(0, 255);
    const int direction = start <= target ? 1 : -1;
    const int step = random.between(1, 3) * direction;
    current.store(start);
    while (step > 0 ? current.load() <= target : current.load() >= target) {
        if (!wait(random.between(40, 130))) {
            break;
        }
        current.store(current.load() + step);
    }
    return current.load();
}

QColor ComposeColour(int red, int green, int blue) {
    const auto value =
        static_cast<unsigned>(red + (green & 0xFF) * 256 + blue * 65536); // wraps like the int
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

ColourCycling::~ColourCycling() {
    stop();
}

void ColourCycling::start() {
    if (running()) {
        return;
    }
    m_stopping = false;
    for (auto &value : m_start) {
        value = 128;
    }
    for (const Component which : {Red, Green, Blue}) {
        m_threads[which] = std::thread([this, which] { walk(which); });
    }
}

void ColourCycling::stop() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

QColor ColourCycling::colour() const {
    return ComposeColour(m_current[Red].load(), m_current[Green].load(), m_current[Blue].load());
}

bool ColourCycling::waitFor(int milliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                            [this] { return m_stopping.load(); });
}

void ColourCycling::walk(Component which) {
    // Each walker has an engine of its own: one generator shared by three threads would be
    // a data race.
    SystemRandom random;
    while (!m_stopping) {
        m_start[which] = WalkComponent(m_start[which].load(), random, m_current[which],
                                       [this](int ms) { return waitFor(ms); });
    }
}
