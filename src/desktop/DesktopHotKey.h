// The global hot keys of the running window system. One implementation per window system is
// chosen at run time; where none works (Wayland, the offscreen platform) registration fails
// and returns 0.
#pragma once

#include "platform/GlobalHotKey.h"

#include <memory>

std::unique_ptr<GlobalHotKey> CreateGlobalHotKey();
