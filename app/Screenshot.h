#pragma once
// Screenshots of the window: the back buffer as PNG (--screenshot FILE, and F12 into the
// data folder under a timestamped name).
#include "engine/render/FrameCapture.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace app {

// Writes RGBA rows (top first) as PNG, creating the folder; false with the reason.
bool WritePng(const std::filesystem::path& file, const engine::PixelBuffer& image, std::string* error = nullptr);
// Reads the current frame (GL context current, before the swap) and writes it.
bool SaveScreenshot(const std::filesystem::path& file, int widthPx, int heightPx, std::string* error = nullptr);
// "<dir>/Screenshot_2026-12-24_18-05-09.png"; a second shot within the same second gets
// "_2", "_3"... so none is overwritten.
std::filesystem::path TimestampedScreenshotPath(const std::filesystem::path& dir, std::time_t when);

}  // namespace app
