#include "ui/toolkit/Services.h"

#include "ui/toolkit/QtDialogs.h"

std::unique_ptr<Services> Services::real() {
    return std::make_unique<Services>(std::make_unique<QtDialogs>(),
                                      std::make_unique<SystemRandom>(), CreateGlobalHotKey());
}
