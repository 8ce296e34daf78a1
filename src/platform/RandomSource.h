// Random integers for the program's draws and placements, replaceable in tests.
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Re-seeds from a clock fine enough (nanoseconds) that two seeds never coincide.
    virtual void seedFromClock() = 0;

    // A uniformly distributed integer in the closed range [low, high]; `low` when high < low.
    virtual int between(int low, int high) = 0;
};

class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    void seedFromClock() override;
    int between(int low, int high) override;

private:
    std::mt19937_64 m_engine;
};
