#pragma once
// Sounds by name ("shot" -> Resources/Sounds/shot.sound; the resource path "Sounds/shot"
// names the same sound), synthesised the first time they
// are asked for and kept for the run. Main thread only; the mixer reads the samples of
// clips that a live voice holds.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundBank {
public:
    static constexpr int kSampleRate = 44100;

    // "Sounds/shot", "Sounds/shot.sound" and "shot" all name the sound "shot".
    static std::string NameOf(const std::string& nameOrPath);
    // Null (and logged once) when the sound does not exist or does not parse.
    static std::shared_ptr<const AudioClip> Get(const std::string& name);
    static bool Exists(const std::string& name);
    // Every shipped sound's name.
    static std::vector<std::string> Names();
    // Synthesises every shipped sound now, so the first shot does not hitch.
    static void Preload();
    // Reads and renders one file; problems go to `errors` (file and field named).
    static std::shared_ptr<const AudioClip> Load(const std::string& name, std::vector<std::string>* errors);
    // What Load would report for the file, without synthesising it (the content check).
    static std::vector<std::string> Check(const std::string& name);
    static void ClearCache();
};

}  // namespace engine
