#pragma once
// A sound on an object: a clip by name (Resources/Sounds/<clip>.sound), played when the
// object is shown if playOnAwake, stopped when it is hidden or destroyed.
//   { "type": "AudioSource", "clip": "explosion", "volume": 0.8, "playOnAwake": false }
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

#include <cstdint>
#include <string>

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = true;

    // Starts the clip from its beginning (a playing one restarts).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Another sound over this one, not stopped by Stop.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Validate(LoadContext& ctx) const override;
    static void Reflect(Fields<AudioSource>& f) {
        f("clip", &AudioSource::clip);
        f("volume", &AudioSource::volume);
        f("loop", &AudioSource::loop);
        f("playOnAwake", &AudioSource::playOnAwake);
    }

private:
    uint32_t voice_ = 0;
};

}  // namespace engine
