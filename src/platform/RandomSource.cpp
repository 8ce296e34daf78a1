/*
 * Draws integers from a 64-bit Mersenne Twister seeded from the high-resolution clock.
 */
#include "platform/RandomSource.h"

#include <chrono>

SystemRandom::SystemRandom() {
    seedFromClock();
}

void SystemRandom::seedFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto ticks = static_cast<std::uint64_t>(now);
    // Both 32-bit halves of the tick count feed the seed.
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    m_engine.seed(seed);
}

int SystemRandom::between(int low, int high) {
    // uniform_int_distribution needs low <= high, so a reversed range returns low instead.
    if (high < low) {
        return low;
    }
    // uniform_int_distribution rejects out-of-range draws, so there is no modulo bias.
    return std::uniform_int_distribution<int>(low, high)(m_engine);
}
