/*
 * Forwards the pause to Audio, so all listeners share one flag.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {
void AudioListener::SetPause(bool paused) { Audio::SetPaused(paused); }
bool AudioListener::pause() { return Audio::paused(); }
}  // namespace engine
