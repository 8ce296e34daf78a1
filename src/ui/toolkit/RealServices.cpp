#include "ui/toolkit/RealServices.h"

#include "desktop/DesktopHotKey.h"
#include "desktop/DesktopVoice.h"
#include "desktop/QtMediaPlayer.h"
#include "ui/toolkit/DesktopAddressOpener.h"
#include "ui/toolkit/LazyHtmlView.h"
#include "ui/toolkit/QtDialogs.h"

// Builds the service set for the real desktop, with a system-backed implementation in each part,
// Qt dialogs, a Qt media player and the lazily loaded HTML view.
std::unique_ptr<Services> RealServices() {
    // Designated initializers must follow the members' declaration order. Creating LazyHtmlView
    // loads nothing; its web module waits for the first navigate.
    return std::make_unique<Services>(
        Services::Parts{{.random = std::make_unique<SystemRandom>(),
                         .hotKey = CreateGlobalHotKey(),
                         .connectivity = std::make_unique<SystemConnectivity>(),
                         .addressOpener = std::make_unique<DesktopAddressOpener>(),
                         .clock = std::make_unique<SystemClock>(),
                         .speechEngine = CreateSystemVoice(),
                         .deployment = BuiltInDeploymentValues()},
                        std::make_unique<QtDialogs>(),
                        std::make_unique<QtMediaPlayer>(),
                        std::make_unique<LazyHtmlView>()});
}
