// Whether the computer is connected to a network, asked afresh on every call.
#pragma once

class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual bool isOnline() = 0;
};

// Online when some network interface other than loopback is up and has an address.
class SystemConnectivity final : public Connectivity {
public:
    bool isOnline() override;
};
