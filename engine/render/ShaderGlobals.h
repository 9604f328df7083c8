#pragma once
// Global shader values by name: the game sets a float, a vector or a colour once (or once
// a frame) and every world shader that declares a uniform of the same name reads it. The
// renderer uploads the whole set to each program it draws with; a name no program
// declares costs nothing. Unset names read as absent, so a shader feature can stay off
// until its values arrive.
#include "engine/scene/MathTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ShaderGlobals {
public:
    enum class Kind { Float, Vector };
    struct Entry {
        std::string name;
        Kind kind = Kind::Float;
        Vec4 value{0};  // a float sits in x
    };

    static void SetFloat(std::string_view name, float value);
    static void SetVector(std::string_view name, const Vec4& value);
    static void SetColor(std::string_view name, const Color& value) { SetVector(name, value.ToVec4()); }

    static bool Has(std::string_view name);
    static float GetFloat(std::string_view name, float fallback = 0);
    static Vec4 GetVector(std::string_view name, const Vec4& fallback = Vec4(0));
    static Color GetColor(std::string_view name, const Color& fallback = {});

    // Forgets one value (shaders then see it as never set) or all of them.
    static void Clear(std::string_view name);
    static void ClearAll();

    // Every value set, in the order first set (what the renderer uploads).
    static const std::vector<Entry>& All();
};

}  // namespace engine
