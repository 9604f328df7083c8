/*
 * Maps type names to the functions that create and read components, and uses them to build a
 * component from Json and hand it to a GameObject.
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/scene/GameObject.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry r;
    return r;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

Component* TypeRegistry::Add(GameObject& go, const std::string& type, const Json& j, LoadContext& ctx) const {
    const ComponentType* t = Find(type);
    if (!t) {
        ctx.Error("unknown component type \"" + type + "\"");
        return nullptr;
    }
    auto c = t->create();
    Component* raw = c.get();
    t->read(*raw, j, ctx);
    // The fields are read before the object takes ownership. The name's address stays valid
    // because map entries do not move.
    go.AddComponent(std::move(c), t->callbacks, &t->name);
    return raw;
}

}  // namespace engine
