#pragma once
// Component types that object templates may name, with their fields.
#include "engine/scene/Reflect.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

struct ComponentType {
    std::string name;
    uint32_t callbacks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const Json&, LoadContext&)> read;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T>
    void Register(const std::string& name) {
        ComponentType t;
        t.name = name;
        t.callbacks = CallbackMask<T>();
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        t.read = [](Component& c, const Json& j, LoadContext& ctx) { ReadFields(j, static_cast<T&>(c), ctx, {"type"}); };
        types_[name] = std::move(t);
    }
    const ComponentType* Find(const std::string& name) const;
    const std::map<std::string, ComponentType>& all() const { return types_; }

    // Adds a component of a registered type to `go`, reading its fields from `j`.
    Component* Add(GameObject& go, const std::string& type, const Json& j, LoadContext& ctx) const;

private:
    std::map<std::string, ComponentType> types_;
};

}  // namespace engine
