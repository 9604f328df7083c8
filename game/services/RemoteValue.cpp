#include "game/services/RemoteValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

std::optional<bool> ReadBool(std::string_view s) {
    s = Trim(s);
    if (EqualsNoCase(s, "true")) return true;
    if (EqualsNoCase(s, "false")) return false;
    return std::nullopt;
}

// Whole-text number in the given type; a leading '+' is allowed, as people write it.
// Infinities and not-a-number are no pacing value anyone means: they stay text.
template <class N>
std::optional<N> ReadNumber(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+' || (s.front() == '-' && s.size() > 1 && s[1] == '+')) return std::nullopt;
    N v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool IsWholeNumber(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A floating value to an integer type: toward zero, and only when it fits.
template <class I, class F>
std::optional<I> ToInteger(F v) {
    const F t = std::trunc(v);
    // The bounds as F: the upper one is rounded up to a power of two, so compare with <.
    if (t < static_cast<F>(std::numeric_limits<I>::min()) || t >= -static_cast<F>(std::numeric_limits<I>::min()))
        return std::nullopt;
    return static_cast<I>(t);
}

// Text is asked for as text before it gets here.
template <class T>
std::optional<T> ConvertValue(const RemoteValue& value) {
    static_assert(!std::is_same_v<T, std::string>);
    return std::visit(
        [](const auto& v) -> std::optional<T> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return std::nullopt;  // a word is no number and no switch
            } else if constexpr (std::is_same_v<T, bool>) {
                return v != V{};
            } else if constexpr (std::is_same_v<V, bool>) {
                return static_cast<T>(v ? 1 : 0);
            } else if constexpr (std::is_floating_point_v<T>) {
                return static_cast<T>(v);
            } else if constexpr (std::is_floating_point_v<V>) {
                return ToInteger<T>(v);
            } else {
                if (!std::in_range<T>(v)) return std::nullopt;
                return static_cast<T>(v);
            }
        },
        value);
}

}  // namespace

RemoteValue ParseRemoteText(std::string_view text) {
    if (auto b = ReadBool(text)) return *b;
    if (auto i = ReadNumber<int32_t>(text)) return *i;
    // Wide whole numbers would lose digits as a float.
    if (IsWholeNumber(text))
        if (auto l = ReadNumber<int64_t>(text)) return *l;
    if (auto f = ReadNumber<float>(text)) return *f;
    if (auto d = ReadNumber<double>(text)) return *d;
    if (auto l = ReadNumber<int64_t>(text)) return *l;
    return std::string(text);
}

template <class T>
std::optional<T> ParseRemoteAs(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) return ReadBool(text);
    else if constexpr (std::is_same_v<T, std::string>) return std::string(text);
    else return ReadNumber<T>(text);
}

template <class T>
std::optional<T> ConvertRemoteText(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else {
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, int64_t>)
            if (auto exact = ReadNumber<T>(text)) return exact;
        return ConvertValue<T>(ParseRemoteText(text));
    }
}

#define TANK_REMOTE_TYPE(T)                                            \
    template std::optional<T> ParseRemoteAs<T>(std::string_view);     \
    template std::optional<T> ConvertRemoteText<T>(std::string_view);
TANK_REMOTE_TYPE(bool)
TANK_REMOTE_TYPE(int32_t)
TANK_REMOTE_TYPE(float)
TANK_REMOTE_TYPE(double)
TANK_REMOTE_TYPE(int64_t)
TANK_REMOTE_TYPE(std::string)
#undef TANK_REMOTE_TYPE

}  // namespace game
