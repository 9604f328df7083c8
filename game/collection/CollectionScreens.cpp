/*
 * Shows a collection screen by name, loading it from its template on first use and reusing the
 * placed object afterwards. The static map holds references by name, and a reference whose object
 * is gone leads to a fresh load.
 */
#include "game/collection/CollectionScreens.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/core/CommonFunc.h"

#include <map>

namespace game {

namespace {
// The screens placed so far; a handle reads empty once its screen went with its scene.
std::map<std::string, engine::Ref<engine::GameObject>>& Placed() {
    static std::map<std::string, engine::Ref<engine::GameObject>> placed;
    return placed;
}
}  // namespace

std::string CollectionScreens::ResourcePath(const std::string& name) { return "Prefab/UI/Collection/" + name; }

engine::GameObject* CollectionScreens::Show(const std::string& name) {
    engine::GameObject* go = Placed()[name].Get();
    if (!go) {
        auto tpl = engine::Template::Load(ResourcePath(name));
        if (!tpl) {
            // Nothing is stored on failure, so the next call for this name tries the load again.
            engine::Log::Info("screen template null !!! : {}", ResourcePath(name));
            return nullptr;
        }
        engine::InstantiateOptions opt;
        opt.position = engine::Vec3(0);
        opt.rotation = engine::Quat(1, 0, 0, 0);
        go = engine::Instantiate(tpl, opt);
        if (!go) return nullptr;
        go->SetName(name);
        CommonFunc::UIChildPopupAttach(go);
        // Placement is reset only after attaching, because local values count against the parent.
        go->transform()->SetLocalPosition(engine::Vec3(0));
        go->transform()->SetLocalScale(engine::Vec3(1));
        Placed()[name].Reset(go);
    }
    go->SetActive(true);
    go->transform()->SetAsLastSibling();
    return go;
}

// Clearing the caller's reference makes a repeated call harmless, as it then finds nothing to
// destroy.
void DestroyModel(engine::Ref<engine::GameObject>& model) {
    if (engine::GameObject* go = model.Get()) engine::Destroy(go);
    model.Reset();
}

}  // namespace game
