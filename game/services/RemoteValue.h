#pragma once
// Turning a remote variable's text into a value of the type the game asks for.
//
// The text is read as the first of: a boolean ("true"/"false", any case), a 32-bit
// integer, a float, a double, a 64-bit integer; when none fits, the text itself is the
// value. That value is then converted to the requested type the ordinary way (true is 1,
// a non-zero number is true, numbers change width). A whole number too wide for 32 bits is
// read as a 64-bit integer before a float, and a double or 64-bit request reads the text at
// its own width, so big counts and precise numbers keep their digits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace game {

using RemoteValue = std::variant<bool, int32_t, float, double, int64_t, std::string>;

RemoteValue ParseRemoteText(std::string_view text);

// The text read strictly as T (no fallback through the other types); for the per-variable
// defaults, which must be written in their declared type.
template <class T>
std::optional<T> ParseRemoteAs(std::string_view text);

// The text converted to T by the rules above; empty when it cannot be (a word asked for
// as a number, a number too big for the integer asked for).
template <class T>
std::optional<T> ConvertRemoteText(std::string_view text);

// Whether T is one of the six types a remote variable can be read as.
template <class T>
inline constexpr bool kIsRemoteType = std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                                      std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                      std::is_same_v<T, int64_t> || std::is_same_v<T, std::string>;

}  // namespace game
