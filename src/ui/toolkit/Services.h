// The services every window receives: the parts of the outside world that tests replace.
// main() builds the real ones; tests build fakes from tests/support.
#pragma once

#include "platform/GlobalHotKey.h"
#include "platform/RandomSource.h"
#include "ui/toolkit/Dialogs.h"

#include <memory>

class Services {
public:
    Services(std::unique_ptr<Dialogs> dialogs, std::unique_ptr<RandomSource> random,
             std::unique_ptr<GlobalHotKey> hotKey)
        : m_dialogs(std::move(dialogs)), m_random(std::move(random)), m_hotKey(std::move(hotKey)) {}

    // The services of the real desktop.
    static std::unique_ptr<Services> real();

    Dialogs &dialogs() const { return *m_dialogs; }
    RandomSource &random() const { return *m_random; }
    GlobalHotKey &hotKey() const { return *m_hotKey; }

private:
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<GlobalHotKey> m_hotKey;
};
