// The services that are not windows: the parts of the outside world that tests replace,
// apart from the dialogs, the media player and the HTML view (core/Services.h adds
// those). Code that needs no window takes these only.
#pragma once

#include "core/AddressOpener.h"
#include "core/DeploymentValues.h"
#include "platform/Clock.h"
#include "platform/Connectivity.h"
#include "platform/GlobalHotKey.h"
#include "platform/RandomSource.h"
#include "platform/SystemVoice.h"

#include <memory>

class CoreServices {
public:
    struct Parts {
        std::unique_ptr<RandomSource> random;
        std::unique_ptr<GlobalHotKey> hotKey;
        std::unique_ptr<Connectivity> connectivity;
        std::unique_ptr<AddressOpener> addressOpener;
        std::unique_ptr<Clock> clock;
        // The system speech engine; may be absent (nothing is spoken then).
        std::unique_ptr<SystemVoice> speechEngine;
        DeploymentValues deployment;
    };

    explicit CoreServices(Parts parts) : m_parts(std::move(parts)) {}
    virtual ~CoreServices() = default;
    CoreServices(const CoreServices &) = delete;
    CoreServices &operator=(const CoreServices &) = delete;

    RandomSource &random() const { return *m_parts.random; }
    GlobalHotKey &hotKey() const { return *m_parts.hotKey; }
    Connectivity &connectivity() const { return *m_parts.connectivity; }
    AddressOpener &addressOpener() const { return *m_parts.addressOpener; }
    const Clock &clock() const { return *m_parts.clock; }
    SystemVoice *speechEngine() const { return m_parts.speechEngine.get(); }
    const DeploymentValues &deployment() const { return m_parts.deployment; }

private:
    Parts m_parts;
};
