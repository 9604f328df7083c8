#pragma once
// The values of the command line's options, read strictly: the whole text must be the
// value (no trailing junk), numbers must be finite and inside the option's range. Each
// reader answers nullopt and one sentence in `error` that names the option, what it takes
// and what it was given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A whole number from 1 up to UINT64_MAX (--frames).
std::optional<uint64_t> ReadFrameCount(std::string_view option, std::string_view text, std::string* error);
// A finite number of seconds above 0, at most a year (--seconds).
std::optional<double> ReadSeconds(std::string_view option, std::string_view text, std::string* error);
// A whole number from 0 to UINT32_MAX (--seed).
std::optional<uint32_t> ReadSeed(std::string_view option, std::string_view text, std::string* error);

struct WindowSize {
    int width = 0;
    int height = 0;
};
// "WxH" with both sides from 64 to 16384 (--window).
std::optional<WindowSize> ReadWindowSize(std::string_view option, std::string_view text, std::string* error);
// A folder name that is not empty (--data-dir, --assets).
bool CheckFolderName(std::string_view option, std::string_view text, std::string* error);

}  // namespace app
