// The services every window receives: the parts of the outside world that tests replace.
// main() builds the real ones; tests build fakes from tests/support.
#pragma once

#include "ui/toolkit/Dialogs.h"

#include <memory>

class Services {
public:
    explicit Services(std::unique_ptr<Dialogs> dialogs) : m_dialogs(std::move(dialogs)) {}

    Dialogs &dialogs() const { return *m_dialogs; }

private:
    std::unique_ptr<Dialogs> m_dialogs;
};
