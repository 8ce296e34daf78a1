/*
 * Builds the desktop Services from one Parts value, which moves into the Services object.
 */
#include "ui/toolkit/Services.h"

#include "ui/toolkit/DesktopAddressOpener.h"
#include "ui/toolkit/QtDialogs.h"

std::unique_ptr<Services> Services::real() {
    // The nested braces fill the aggregates positionally, so the values must follow the order of
    // their members.
    return std::make_unique<Services>(
        Parts{{std::make_unique<SystemRandom>(), CreateGlobalHotKey(),
               std::make_unique<SystemConnectivity>(), std::make_unique<DesktopAddressOpener>(),
               std::make_unique<SystemClock>(), BuiltInDeploymentValues()},
              std::make_unique<QtDialogs>(),
              std::make_unique<QtMediaPlayer>(),
              std::make_unique<LazyHtmlView>()});
}
