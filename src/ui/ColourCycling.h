// The drifting background colour: three walker threads, one per colour component, each
// walking its component towards random targets for as long as the cycling lives.
#pragma once

#include <QColor>
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class RandomSource;

// One walk of a component from `start`: a target in 0..255, a step of 1..3 towards it, a wait
// of 40..130 ms before each step, and one step past the target. `wait` returns false when
// the walk must stop early. Returns where the walk ended: the next walk's start.
int WalkComponent(int start, RandomSource &random, std::atomic<int> &current,
                  const std::function<bool(int milliseconds)> &wait);

// The painted colour: red + (green & 0xFF) * 256 + blue * 65536, read as a Windows colour
// value (red in the low byte).
QColor ComposeColour(int red, int green, int blue);

class ColourCycling {
public:
    enum Component { Red, Green, Blue };

    ColourCycling() = default;
    // Stops the walkers and joins them.
    ~ColourCycling();
    ColourCycling(const ColourCycling &) = delete;
    ColourCycling &operator=(const ColourCycling &) = delete;

    // Sets every start value to 128 and starts the red, green and blue walkers.
    void start();
    void stop();
    bool running() const { return m_threads[0].joinable(); }

    QColor colour() const;
    int component(Component which) const { return m_current[which].load(); }

private:
    void walk(Component which);
    bool waitFor(int milliseconds);

    std::array<std::atomic<int>, 3> m_current{};
    std::array<std::atomic<int>, 3> m_start{};
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::array<std::thread, 3> m_threads;
};
