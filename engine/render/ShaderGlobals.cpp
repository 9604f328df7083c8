/*
 * Keeps one process-wide list of named values, each stored as a Vec4 plus a kind. Setters go
 * through Set, which overwrites an entry in place or appends a new one; getters go through Find
 * and return the caller's fallback when the name is absent.
 */
#include "engine/render/ShaderGlobals.h"

#include <algorithm>

namespace engine {
namespace {
// A handful of names at most: a flat list beats a map and keeps the upload order stable.
std::vector<ShaderGlobals::Entry>& Values() {
    // Built on first use, so static initialisers elsewhere can already set values.
    static std::vector<ShaderGlobals::Entry> values;
    return values;
}

// The pointer is good only until the list next grows or shrinks.
ShaderGlobals::Entry* Find(std::string_view name) {
    auto& v = Values();
    auto it = std::find_if(v.begin(), v.end(), [&](const ShaderGlobals::Entry& e) { return e.name == name; });
    return it == v.end() ? nullptr : &*it;
}

void Set(std::string_view name, ShaderGlobals::Kind kind, const Vec4& value) {
    if (name.empty()) return;
    ShaderGlobals::Entry* e = Find(name);
    if (!e) e = &Values().emplace_back(ShaderGlobals::Entry{std::string(name), kind, Vec4(0)});
    // The latest setter decides the kind, so a name can change from float to vector and keep its
    // place.
    e->kind = kind;
    e->value = value;
}
}  // namespace

void ShaderGlobals::SetFloat(std::string_view name, float value) { Set(name, Kind::Float, Vec4(value, 0, 0, 0)); }
void ShaderGlobals::SetVector(std::string_view name, const Vec4& value) { Set(name, Kind::Vector, value); }

bool ShaderGlobals::Has(std::string_view name) { return Find(name) != nullptr; }

float ShaderGlobals::GetFloat(std::string_view name, float fallback) {
    const Entry* e = Find(name);
    return e ? e->value.x : fallback;
}

Vec4 ShaderGlobals::GetVector(std::string_view name, const Vec4& fallback) {
    const Entry* e = Find(name);
    return e ? e->value : fallback;
}

Color ShaderGlobals::GetColor(std::string_view name, const Color& fallback) {
    const Entry* e = Find(name);
    return e ? Color(e->value.x, e->value.y, e->value.z, e->value.w) : fallback;
}

void ShaderGlobals::Clear(std::string_view name) {
    auto& v = Values();
    // The remaining entries keep their order; a cleared name that is set again goes to the end.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.name == name; }), v.end());
}

void ShaderGlobals::ClearAll() { Values().clear(); }

const std::vector<ShaderGlobals::Entry>& ShaderGlobals::All() { return Values(); }

}  // namespace engine
