#pragma once
// A line or block of text in DejaVu Sans (regular or bold; Hangul from a second face),
// aligned in its rectangle, optionally wrapped and outlined (the game's bold text with a
// dark rim reads over the 3D world).
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;  // UI units (reference pixels)
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 3;  // UI units

    Text() { raycastTarget = false; }  // labels do not swallow touches meant for their button
    static void Reflect(Fields<Text>& f);

    void SetText(std::string t) { text = std::move(t); }
    // "{0}/{1}"-style formatting: {N} is replaced by the N-th argument; "{{" and "}}" are
    // literal braces; an index with no argument is left as written.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
    template <class... A>
    static std::string Format(std::string_view pattern, const A&... a) {
        return Format(pattern, std::vector<std::string>{ToText(a)...});
    }

private:
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(const char* s) { return s; }
    static std::string ToText(std::string_view s) { return std::string(s); }
    template <class N>
    static std::string ToText(const N& n) requires std::is_arithmetic_v<N> {
        if constexpr (std::is_floating_point_v<N>) {
            std::string s = std::to_string(n);
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        } else {
            return std::to_string(n);
        }
    }
};

}  // namespace engine::ui
