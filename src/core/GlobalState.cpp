/*
 * Holds the single GlobalState; ExitCleanup resets it to its defaults once, however often it is
 * called.
 */
#include "core/GlobalState.h"

#include <atomic>

GlobalState &Globals() {
    static GlobalState state;
    return state;
}

void ExitCleanup() {
    static std::atomic<bool> done{false};
    if (done.exchange(true)) {
        return;
    }
    Globals() = GlobalState{};
}
