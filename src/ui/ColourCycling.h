// The drifting background colour: three walks, one per colour component, each walking its
// component towards random targets for as long as the cycling runs. The walks are stepped on
// the reader's clock: whoever asks for the colour gets every step that has fallen due by
// then, so no thread wakes for a step that nobody paints.
#pragma once

#include "platform/RandomSource.h"

#include <QColor>
#include <QElapsedTimer>
#include <array>
#include <optional>

// One component's walks. A walk from `start`: a target in 0..255, a step of 1..3 towards it,
// a wait of 40..130 ms before each step, and one step past the target (so a walk can end up
// to 3 outside 0..255, and a walk that starts on its target still steps once); the next walk
// starts where it ended, at once. The random source is re-seeded from the clock at the start
// of every walk.
class ComponentWalk {
public:
    // Begins the first walk from `start` at the time `now` (milliseconds, any origin).
    ComponentWalk(RandomSource &random, int start, qint64 now);

    // Takes every step due by `now` and returns the value.
    int advanceTo(qint64 now);
    int value() const { return m_value; }
    // When the next step is due.
    qint64 nextStepAt() const { return m_nextStepAt; }

private:
    void beginWalk();
    // Schedules the next step of this walk, or, once the walk has passed its target, begins
    // the next walk.
    void continueWalk();

    RandomSource &m_random;
    int m_value;
    int m_target = 0;
    int m_step = 0;
    qint64 m_nextStepAt;
};

// The painted colour: red + (green & 0xFF) * 256 + blue * 65536, read as a Windows colour
// value (red in the low byte).
QColor ComposeColour(int red, int green, int blue);

class ColourCycling {
public:
    enum Component { Red, Green, Blue };

    ColourCycling() = default;
    ColourCycling(const ColourCycling &) = delete;
    ColourCycling &operator=(const ColourCycling &) = delete;

    // Sets every start value to 128 and begins the red, green and blue walks, in that order.
    void start();
    // The components keep the values they had.
    void stop();
    bool running() const { return m_running; }

    QColor colour() const;
    int component(Component which) const;

private:
    void advance() const;

    SystemRandom m_random;
    QElapsedTimer m_clock;
    bool m_running = false;
    // Stepped when read: reading the colour is what moves it on.
    mutable std::array<std::optional<ComponentWalk>, 3> m_walks;
};
