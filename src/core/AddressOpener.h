// Opening an address with whatever the desktop has for it (a browser, a messenger).
#pragma once

#include <string>

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    // False when nothing could open it; callers stay silent about that.
    virtual bool open(const std::string &address) = 0;
};
