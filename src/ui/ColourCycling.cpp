/*
 * Moves the drifting background colour forward only when it is read: each read takes every
 * component step that has fallen due on the cycling's timer, then composes the three values. start
 * must come first; until then every component reads 0. After stop, the values stay where they
 * were.
 */
#include "ui/ColourCycling.h"

ComponentWalk::ComponentWalk(RandomSource &random, int start, qint64 now)
    : m_random(random), m_value(start), m_nextStepAt(now) {
    beginWalk();
}

void ComponentWalk::beginWalk() {
    m_random.seedFromClock();
    m_target = m_random.between(0, 255);
    const int direction = m_value <= m_target ? 1 : -1;
    m_step = m_random.between(1, 3) * direction;
    continueWalk();
}

void ComponentWalk::continueWalk() {
    // A walk ends one step past its target: from 128 towards 130 with step 2, it steps to 130,
    // then to 132, and 132 begins a new walk.
    if (m_step > 0 ? m_value <= m_target : m_value >= m_target) {
        m_nextStepAt += m_random.between(40, 130);
    } else {
        beginWalk(); // passed the target: the next walk starts from here, now
    }
}

int ComponentWalk::advanceTo(qint64 now) {
    // Loops, so a read after a long pause catches up on every step that fell due.
    while (m_nextStepAt <= now) {
        m_value += m_step;
        continueWalk();
    }
    return m_value;
}

QColor ComposeColour(int red, int green, int blue) {
    const auto value =
        static_cast<unsigned>(red + (green & 0xFF) * 256 + blue * 65536); // wraps like the int
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

void ColourCycling::start() {
    if (m_running) {
        return;
    }
    m_clock.start();
    for (auto &walk : m_walks) {
        walk.emplace(m_random, 128, 0);
    }
    m_running = true;
}

void ColourCycling::stop() {
    advance();
    m_running = false;
}

void ColourCycling::advance() const {
    if (!m_running) {
        return;
    }
    const qint64 now = m_clock.elapsed();
    for (auto &walk : m_walks) {
        walk->advanceTo(now);
    }
}

QColor ColourCycling::colour() const {
    return ComposeColour(component(Red), component(Green), component(Blue));
}

int ColourCycling::component(Component which) const {
    advance();
    return m_walks[which] ? m_walks[which]->value() : 0;
}
