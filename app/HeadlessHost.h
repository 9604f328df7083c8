#pragma once
#include "app/GameApp.h"

namespace app {
// The same game loop without window or GL: a fixed frame time, as fast as the CPU allows,
// bounded by --frames / --seconds (or until interrupted). Returns the exit status.
int RunHeadless(GameApp& game);
}  // namespace app
