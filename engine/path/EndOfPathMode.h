#pragma once
// What a distance past either end of a path means.
#include "engine/scene/EnumNames.h"

namespace engine {

enum class EndOfPathMode {
    Loop = 0,     // wrap around to the start (a closed route driven endlessly)
    Reverse = 1,  // ping-pong: run back toward the start, then forward again
    Stop = 2,     // stay at the nearer end
};

// Folds any distance into [0, length] by the mode. `backward` (optional) tells whether
// the folded distance is on a leg that runs toward the start (Reverse only).
float FoldPathDistance(float distance, float length, EndOfPathMode mode, bool* backward = nullptr);

}  // namespace engine

TANK_ENUM_NAMES(engine::EndOfPathMode, {"Loop", 0}, {"Reverse", 1}, {"Stop", 2});
