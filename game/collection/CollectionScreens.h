#pragma once
// The collection screens live in the popup layer of the scene: each is loaded from its
// template the first time it is wanted and then stays there, shown or hidden, like any
// screen placed in the scene. Nothing in the game asks for them; the developer panel and
// `--open` do, through here.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <string>

namespace game {

class CollectionScreens {
public:
    // "Prefab/UI/Collection/<name>", found in the popup layer or loaded into it, shown.
    // Null (and one log line) when the template does not load.
    static engine::GameObject* Show(const std::string& name);
    static std::string ResourcePath(const std::string& name);
};

// Shows or hides one face of a widget; a face that is not there is skipped.
inline void ShowFace(const engine::Ref<engine::GameObject>& face, bool on) {
    if (engine::GameObject* go = face.Get()) go->SetActive(on);
}

// Removes the model a screen put up for its character or item, if it is still there.
void DestroyModel(engine::Ref<engine::GameObject>& model);

}  // namespace game
