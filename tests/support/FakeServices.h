// Services made of fakes: scripted dialogs, a random source that returns given values and a
// hot key that tests trigger themselves.
#pragma once

#include "FakeDialogs.h"
#include "platform/GlobalHotKey.h"
#include "platform/RandomSource.h"
#include "ui/toolkit/Services.h"

#include <deque>
#include <memory>

class FakeRandom final : public RandomSource {
public:
    // The values between() returns next, in order; without any it returns its low bound.
    void push(int value) { m_values.push_back(value); }
    int seeds() const { return m_seeds; }

    struct Range {
        int low;
        int high;
    };
    const std::vector<Range> &ranges() const { return m_ranges; }

    void seedFromClock() override { ++m_seeds; }
    int between(int low, int high) override;

private:
    std::deque<int> m_values;
    std::vector<Range> m_ranges;
    int m_seeds = 0;
};

class FakeHotKey final : public GlobalHotKey {
public:
    // The id the next registration returns (0: refused).
    int nextId = 1;
    int registrations = 0;

    int registerHotKey(int, char) override {
        ++registrations;
        return nextId;
    }
    void unregisterHotKey(int) override {}
    void press(int id) { emit triggered(id); }
};

struct FakeServices {
    FakeServices();

    FakeDialogs *dialogs;
    FakeRandom *random;
    FakeHotKey *hotKey;
    std::unique_ptr<Services> services;
};
