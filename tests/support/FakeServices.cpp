#include "FakeServices.h"

int FakeRandom::between(int low, int high) {
    m_ranges.push_back({low, high});
    if (m_values.empty()) {
        return low;
    }
    const int value = m_values.front();
    m_values.pop_front();
    return value;
}

FakeServices::FakeServices() {
    auto ownedDialogs = std::make_unique<FakeDialogs>();
    auto ownedRandom = std::make_unique<FakeRandom>();
    auto ownedHotKey = std::make_unique<FakeHotKey>();
    dialogs = ownedDialogs.get();
    random = ownedRandom.get();
    hotKey = ownedHotKey.get();
    services = std::make_unique<Services>(std::move(ownedDialogs), std::move(ownedRandom),
                                          std::move(ownedHotKey));
}
