// Opening an address through the desktop's own handlers.
#pragma once

#include "core/AddressOpener.h"

class DesktopAddressOpener final : public AddressOpener {
public:
    bool open(const std::string &address) override;
};
