#pragma once
// Plays a sound by its resource path, fire and forget, through the game's mixer: pickups
// ("Sounds/coin", "Sounds/oil"), notices and anything else that has no sound source of its
// own. It honours the mute and the player's sound setting like every other sound.
//
//   game::GameSound::Play("Sounds/coin");
#include <string>

namespace game {

class GameSound {
public:
    // False when nothing plays (no such sound, no mixer yet, every voice busy).
    static bool Play(const std::string& resourcePath, float volume = 1.f);
};

}  // namespace game
