/*
 * Lists the text fields for loading and fills numbered placeholders in a single left-to-right pass
 * over the pattern.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

void Text::Reflect(Fields<Text>& f) {
    ReflectGraphic(f);
    f("text", &Text::text);
    f("fontSize", &Text::fontSize);
    f("bold", &Text::bold);
    f("alignment", &Text::alignment);
    f("wrap", &Text::wrap);
    f("lineSpacing", &Text::lineSpacing);
    f("outline", &Text::outline);
    f("outlineColor", &Text::outlineColor);
    f("outlineWidth", &Text::outlineWidth);
}

std::string Text::Format(std::string_view p, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(p.size() + 16);
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}" and not as
        // an argument.
        if (c == '{' && i + 1 < p.size() && p[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < p.size() && p[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = p.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view idx = p.substr(i + 1, close - i - 1);
                // The length cap keeps n from wrapping round to a small, valid-looking index.
                bool digits = idx.size() <= 6;
                size_t n = 0;
                for (char d : idx) {
                    if (d < '0' || d > '9') digits = false;
                    else n = n * 10 + size_t(d - '0');
                }
                if (digits && n < args.size()) {
                    // The argument is appended without being scanned, so braces inside it stay
                    // literal.
                    out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        // Unmatched placeholders also land here: "{0}/{1}" with the single argument "5" gives
        // "5/{1}", the brace first and the rest on later passes.
        out += c;
    }
    return out;
}

}  // namespace engine::ui
