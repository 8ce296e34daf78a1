// Random sources biased in the ways a draw goes wrong, for showing that the fairness
// statistics reject them.
#pragma once

#include "platform/RandomSource.h"

#include <chrono>
#include <map>
#include <random>
#include <utility>

// Modulo of a small random number (a byte by default): results below span % n come up more
// often.
class ModuloBiasedRandom final : public RandomSource {
public:
    explicit ModuloBiasedRandom(unsigned span = 256) : m_span(span) {}
    void seedFromClock() override {}
    int between(int low, int high) override {
        return high < low ? low
                          : low + static_cast<int>(m_engine() % m_span %
                                                   static_cast<unsigned>(high - low + 1));
    }

private:
    unsigned m_span;
    std::mt19937 m_engine{7};
};

// Re-seeded from a clock of whole seconds: every tick within a second starts alike.
class CoarseSeedRandom final : public RandomSource {
public:
    void seedFromClock() override {
        m_engine.seed(static_cast<unsigned>(std::chrono::duration_cast<std::chrono::seconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count()));
    }
    int between(int low, int high) override {
        return high < low ? low : std::uniform_int_distribution<int>(low, high)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

// Sticky: gives its last result for the same range again one time in ten, else a fair one;
// each draw alone stays almost uniform, but a draw leans towards the one before.
class StickyRandom final : public RandomSource {
public:
    void seedFromClock() override {}
    int between(int low, int high) override {
        if (high < low) {
            return low;
        }
        const auto range = std::make_pair(low, high);
        const auto last = m_last.find(range);
        if (last != m_last.end() && std::uniform_int_distribution<int>(0, 9)(m_engine) == 0) {
            return last->second;
        }
        const int value = std::uniform_int_distribution<int>(low, high)(m_engine);
        m_last[range] = value;
        return value;
    }

private:
    std::map<std::pair<int, int>, int> m_last;
    std::mt19937 m_engine{11};
};
