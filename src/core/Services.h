// The services every window receives: the core services and the windows' own (message boxes
// and the file dialog, the media player, the HTML view), each behind an interface without
// widgets. ui/toolkit/RealServices.h builds the real ones; tests build fakes from
// tests/support.
#pragma once

#include "core/CoreServices.h"
#include "core/Dialogs.h"
#include "core/HtmlView.h"
#include "core/MediaPlayer.h"

#include <memory>

class Services final : public CoreServices {
public:
    struct Parts {
        CoreServices::Parts core;
        std::unique_ptr<Dialogs> dialogs;
        std::unique_ptr<MediaPlayer> mediaPlayer;
        std::unique_ptr<HtmlView> htmlView;
    };

    explicit Services(Parts parts)
        : CoreServices(std::move(parts.core)), m_dialogs(std::move(parts.dialogs)),
          m_mediaPlayer(std::move(parts.mediaPlayer)), m_htmlView(std::move(parts.htmlView)) {}

    Dialogs &dialogs() const { return *m_dialogs; }
    MediaPlayer &mediaPlayer() const { return *m_mediaPlayer; }
    HtmlView &htmlView() const { return *m_htmlView; }

private:
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<MediaPlayer> m_mediaPlayer;
    std::unique_ptr<HtmlView> m_htmlView;
};
