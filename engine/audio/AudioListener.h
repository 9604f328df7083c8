#pragma once
// The ears of the scene (a camera carries one). Its pause holds every sound and silences
// the output; the game's sound setting uses it.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

class AudioListener : public Component {
public:
    static void SetPause(bool paused);
    static bool pause();
    static void Reflect(Fields<AudioListener>&) {}
};

}  // namespace engine
