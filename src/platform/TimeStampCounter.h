// A fast-moving counter for seeding: the processor's time-stamp counter on x86, a steady
// high-resolution clock elsewhere.
#pragma once

#include <cstdint>

std::uint32_t TimeStampCounterLow();
