/*
 * Hands out effect copies by type and takes them back, building a new one when none is idle. Start
 * fills EffectPool from EffectList, GetEffect takes a copy off its idle list and shows it, and
 * ReturnEffect hides it, parents it under the manager and lists it again. The pool is keyed by the
 * type on the copy's Effect, while GetEffectObject reads the type from the template's content, so
 * the two must agree for a refill to reach the list that ran dry.
 */
#include "game/fx/EffectManager.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/fx/Effect.h"

#include <algorithm>

namespace game {
namespace {

// The effect type a template declares on its root's Effect, read from the content
// without building a copy.
std::optional<EffectType> TemplateEffectType(const engine::TemplateRef& ref) {
    if (ref.empty()) return std::nullopt;
    auto tpl = engine::Template::Load(ref.path);
    if (!tpl) return std::nullopt;
    const engine::Json& comps = tpl->json().value("components", engine::Json::array());
    for (const engine::Json& c : comps) {
        if (!c.is_object() || c.value("type", "") != "Effect") continue;
        auto it = c.find("effectType");
        // A missing field means the member's default, None; a value that is neither integer nor
        // string gives no type, so that template matches nothing.
        if (it == c.end()) return EffectType::None;
        if (it->is_number_integer()) return static_cast<EffectType>(it->get<int>());
        if (it->is_string()) return engine::ParseEnum<EffectType>(it->get<std::string>());
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void EffectManager::Start() {
    for (const engine::TemplateRef& tpl : EffectList) CreateEffect(tpl, 1);
}

void EffectManager::CreateEffect(const engine::TemplateRef& tpl, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(tpl, engine::InstantiateOptions::Under(transform()));
        if (!copy) {
            engine::Log::Error("EffectManager: no effect template \"{}\"", tpl.path);
            return;
        }
        Effect* effect = copy->GetComponent<Effect>();
        if (!effect) {
            engine::Log::Error("EffectManager: \"{}\" has no Effect on its root", tpl.path);
            engine::DestroyImmediate(copy);
            return;
        }
        copy->SetActive(false);
        // The first copy of a type creates its list, and GetEffect serves only types that have
        // one.
        EffectPool[effect->GetEffectType()].emplace_back(effect);
    }
}

engine::TemplateRef EffectManager::GetEffectObject(EffectType type) const {
    for (const engine::TemplateRef& tpl : EffectList)
        if (TemplateEffectType(tpl) == type) return tpl;
    return {};
}

Effect* EffectManager::GetEffect(EffectType type) {
    auto it = EffectPool.find(type);
    if (it == EffectPool.end()) return nullptr;
    auto& idle = it->second;
    // A copy destroyed while it was out (with the object it was parented to) is gone for
    // good; replace it instead of handing out nothing.
    std::erase_if(idle, [](const engine::Ref<Effect>& e) { return !e.Get(); });
    // The reference stays valid even if CreateEffect inserts into the map, so a new copy of this
    // type shows up in idle.
    if (idle.empty()) CreateEffect(GetEffectObject(type), 1);
    if (idle.empty()) return nullptr;
    Effect* effect = idle.front().Get();
    // A copy in use is in no list; it can be reused only after ReturnEffect appends it again.
    idle.erase(idle.begin());
    effect->gameObject()->SetActive(true);
    return effect;
}

void EffectManager::ReturnEffect(Effect* effect) {
    if (!effect) return;
    effect->gameObject()->SetActive(false);
    effect->transform()->SetParent(transform());
    auto it = EffectPool.find(effect->GetEffectType());
    if (it == EffectPool.end()) return;
    // Returned twice (its own timer and its user): still one idle entry.
    if (std::find(it->second.begin(), it->second.end(), engine::Ref<Effect>(effect)) == it->second.end())
        it->second.emplace_back(effect);
}

}  // namespace game
