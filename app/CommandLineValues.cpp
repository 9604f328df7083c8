/*
 * Parses with std::from_chars, which ignores the locale, skips no leading blanks and tells how far
 * it read, so a value counts only if reading stopped at the very end of the text. On failure the
 * readers fill `error` if it is not null; on success they leave it untouched, so callers must go
 * by the result and not by the message.
 */
#include "app/CommandLineValues.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

// The text as given, shortened so a pasted page cannot flood the terminal.
std::string Shown(std::string_view text) {
    constexpr size_t kMax = 40;
    if (text.size() <= kMax) return std::string(text);
    return std::string(text.substr(0, kMax)) + "...";
}

template <class U>
std::optional<U> ReadUnsigned(std::string_view text) {
    U v = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "12x" stops before the end, and 4294967296 read as uint32_t sets ec; both are refused rather
    // than cut down to a value.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<uint64_t> ReadFrameCount(std::string_view option, std::string_view text, std::string* error) {
    auto v = ReadUnsigned<uint64_t>(text);
    // A plain 0 parses but falls through to the error.
    if (v && *v >= 1) return v;
    if (error)
        *error = fmt::format("{} expects a whole number of frames from 1 to {}, not \"{}\"", option,
                             std::numeric_limits<uint64_t>::max(), Shown(text));
    return std::nullopt;
}

std::optional<double> ReadSeconds(std::string_view option, std::string_view text, std::string* error) {
    constexpr double kYear = 365.0 * 24 * 3600;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    // from_chars also reads "inf" and "nan" as complete numbers, so parsing alone is not enough.
    // The limit works out at 31536000.
    if (whole && std::isfinite(v) && v > 0 && v <= kYear) return v;
    if (error)
        *error = fmt::format("{} expects a number of seconds above 0 and at most {:.0f} (a year), not \"{}\"", option, kYear,
                             Shown(text));
    return std::nullopt;
}

std::optional<uint32_t> ReadSeed(std::string_view option, std::string_view text, std::string* error) {
    if (auto v = ReadUnsigned<uint32_t>(text)) return v;
    if (error)
        *error = fmt::format("{} expects a whole number from 0 to {}, not \"{}\"", option, std::numeric_limits<uint32_t>::max(),
                             Shown(text));
    return std::nullopt;
}

std::optional<WindowSize> ReadWindowSize(std::string_view option, std::string_view text, std::string* error) {
    size_t x = text.find_first_of("xX");
    if (x != std::string_view::npos) {
        // "540x960" splits at the first x into 540 and 960. In "540x960x2" the second part is
        // "960x2", which ReadUnsigned refuses.
        auto w = ReadUnsigned<uint32_t>(text.substr(0, x));
        auto h = ReadUnsigned<uint32_t>(text.substr(x + 1));
        // The upper bound also keeps the casts to int below lossless.
        auto fits = [](std::optional<uint32_t> v) { return v && *v >= 64 && *v <= 16384; };
        if (fits(w) && fits(h)) return WindowSize{static_cast<int>(*w), static_cast<int>(*h)};
    }
    if (error)
        *error = fmt::format("{} expects WxH with each side from 64 to 16384, for example 540x960, not \"{}\"", option,
                             Shown(text));
    return std::nullopt;
}

bool CheckFolderName(std::string_view option, std::string_view text, std::string* error) {
    // Only emptiness is tested here, not whether the folder exists.
    if (!text.empty()) return true;
    if (error) *error = fmt::format("{} expects a folder, not an empty text", option);
    return false;
}

}  // namespace app
