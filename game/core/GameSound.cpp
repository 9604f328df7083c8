/*
 * Hands the path to the mixer and turns its result into success or failure.
 */
#include "game/core/GameSound.h"

#include "engine/audio/Audio.h"

namespace game {

bool GameSound::Play(const std::string& resourcePath, float volume) {
    return engine::Audio::PlayOneShot(resourcePath, volume) != 0;
}

}  // namespace game
