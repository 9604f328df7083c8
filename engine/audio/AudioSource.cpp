/*
 * Ties one tracked voice to a component: Play replaces it, and disabling or destroying the
 * component stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"

namespace engine {

void AudioSource::Play() {
    Stop();
    if (clip.empty() || !isActiveAndEnabled()) return;
    voice_ = Audio::Play(clip, volume, loop);
}

void AudioSource::Stop() {
    if (voice_) Audio::Stop(voice_);
    voice_ = 0;
}

// voice_ keeps its id after a sound ends by itself; the mixer then answers false for it.
bool AudioSource::isPlaying() const { return voice_ && Audio::IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    // The id is dropped, so later SetVolume calls don't reach this sound. A volume of 0.5 scaled
    // by 0.8 plays at 0.4.
    Audio::Play(clipName, volume * volumeScale, false);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_) Audio::SetVolume(voice_, v);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Validate(LoadContext& ctx) const {
    if (!clip.empty() && !SoundBank::Exists(clip)) {
        ScopedPath sp(ctx, "clip");
        ctx.Error("no sound \"" + clip + "\" (Resources/Sounds/" + clip + ".sound)");
    }
    if (volume < 0 || volume > 1) {
        ScopedPath sp(ctx, "volume");
        ctx.Error("lies in 0..1");
    }
}

}  // namespace engine
