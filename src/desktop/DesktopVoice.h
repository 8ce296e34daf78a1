// The speech engine of this system: libespeak-ng on Linux, played through the sound server.
#pragma once

#include "platform/SystemVoice.h"

#include <memory>

// Never fails: without its data or a sound device the engine stays silent.
std::unique_ptr<SystemVoice> CreateSystemVoice();
