// The services every window receives: the parts of the outside world that tests replace.
// main() builds the real ones; tests build fakes from tests/support.
#pragma once

#include "app/DeploymentValues.h"
#include "platform/Clock.h"
#include "platform/Connectivity.h"
#include "platform/GlobalHotKey.h"
#include "platform/RandomSource.h"
#include "ui/toolkit/AddressOpener.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/HtmlView.h"
#include "ui/toolkit/MediaPlayer.h"

#include <memory>

// Owns every outside-world service through Parts and hands out references. Each reference stays
// valid only while this Services object lives.
class Services {
public:
    // Every pointer must be set, since the accessors dereference them without checking.
    struct Parts {
        std::unique_ptr<Dialogs> dialogs;
        std::unique_ptr<RandomSource> random;
        std::unique_ptr<GlobalHotKey> hotKey;
        std::unique_ptr<Connectivity> connectivity;
        std::unique_ptr<MediaPlayer> mediaPlayer;
        std::unique_ptr<HtmlView> htmlView;
        std::unique_ptr<AddressOpener> addressOpener;
        std::unique_ptr<Clock> clock;
        DeploymentValues deployment;
    };

    // Takes the parts by value and moves them in, so callers pass a temporary or std::move.
    explicit Services(Parts parts) : m_parts(std::move(parts)) {}

    // The services of the real desktop.
    static std::unique_ptr<Services> real();

    // A const Services still gives mutable services, because constness does not reach through
    // unique_ptr.
    Dialogs &dialogs() const { return *m_parts.dialogs; }
    RandomSource &random() const { return *m_parts.random; }
    GlobalHotKey &hotKey() const { return *m_parts.hotKey; }
    Connectivity &connectivity() const { return *m_parts.connectivity; }
    MediaPlayer &mediaPlayer() const { return *m_parts.mediaPlayer; }
    HtmlView &htmlView() const { return *m_parts.htmlView; }
    AddressOpener &addressOpener() const { return *m_parts.addressOpener; }
    // Clock and deployment values are the only parts handed out read-only.
    const Clock &clock() const { return *m_parts.clock; }
    const DeploymentValues &deployment() const { return m_parts.deployment; }

private:
    Parts m_parts;
};
