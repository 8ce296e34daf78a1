/*
 * Returns the low 32 bits of the x86 time-stamp counter, or of the steady clock's tick count
 * elsewhere.
 */
#include "platform/TimeStampCounter.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#else
#include <chrono>
#endif

std::uint32_t TimeStampCounterLow() {
#if defined(__x86_64__) || defined(__i386__)
    return static_cast<std::uint32_t>(__rdtsc());
#else
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}
