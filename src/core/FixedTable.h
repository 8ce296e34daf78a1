// A table of a fixed number of slots numbered from 1, never resized. Reads outside the
// slots give an empty value and writes outside them are refused, so no caller can step
// past its end.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

template <typename T, int Slots> class FixedTable {
public:
    static constexpr int slotCount() { return Slots; }

    static constexpr bool holds(int slot) { return slot >= 1 && slot <= Slots; }

    T get(int slot) const {
        return holds(slot) ? m_slots[static_cast<std::size_t>(slot - 1)] : T{};
    }

    bool set(int slot, T value) {
        if (!holds(slot)) {
            return false;
        }
        m_slots[static_cast<std::size_t>(slot - 1)] = std::move(value);
        return true;
    }

    void clear() { m_slots.fill(T{}); }

private:
    std::array<T, Slots> m_slots{};
};
