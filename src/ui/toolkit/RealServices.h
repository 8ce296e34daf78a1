// The services of the real desktop, which main() hands to the main window.
#pragma once

#include "core/Services.h"

#include <memory>

std::unique_ptr<Services> RealServices();
