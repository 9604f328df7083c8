#pragma once
// Member names of enumerations, for content that gives an enum by name or by number
// (object templates, table cells). Declare once, at global scope:
//   TANK_ENUM_NAMES(ItemType, {"None", 0}, {"Gold", 1}, ...);
#include <cstdlib>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

// Parses a member name or a whole number ("Gold", "1", "-1"). Numbers are accepted even
// when no member has that value, as the game's tables sometimes rely on.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
    if constexpr (EnumNames<E>::defined) {
        for (auto& [name, value] : EnumNames<E>::items)
            if (text == name) return static_cast<E>(value);
    }
    if (text.empty()) return std::nullopt;
    size_t i = text[0] == '+' ? 1 : 0;  // from_chars takes '-' but no '+'
    if (i == text.size() || (i == 1 && text[1] == '-')) return std::nullopt;
    // Digits that do not fit an int are no number of any member (and no undefined cast).
    int v = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<E>(v);
}

template <class E>
std::string EnumName(E value) {
    if constexpr (EnumNames<E>::defined) {
        for (auto& [name, v] : EnumNames<E>::items)
            if (v == static_cast<int>(value)) return name;
    }
    return std::to_string(static_cast<long long>(value));
}

}  // namespace engine

#define TANK_ENUM_NAMES(E, ...)                                                  \
    template <>                                                                  \
    struct engine::EnumNames<E> {                                                \
        static constexpr bool defined = true;                                    \
        static constexpr std::pair<const char*, int> items[] = {__VA_ARGS__};    \
    }
