/*
 * Encodes RGBA pixels as PNG by way of a temporary neighbour file, and picks unused timestamped
 * names for screenshots. SaveScreenshot feeds the framebuffer into WritePng, which reports failure
 * through its result and, when given, the error string.
 */
#include "app/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstdio>

namespace app {
namespace fs = std::filesystem;

bool WritePng(const fs::path& file, const engine::PixelBuffer& img, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Widened to size_t before multiplying, so a large picture does not overflow int; a 2x2 image
    // needs exactly 16 bytes.
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4)
        return fail("there is no frame to write");
    std::error_code ec;
    // A bare file name has no parent and skips this step, leaving ec clear.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot write " + file.string() + ": its folder cannot be made (" + ec.message() + ")");
    // Written beside the target and renamed, so a reader never sees half a file.
    fs::path tmp = file;
    tmp += ".part";
    if (!stbi_write_png(tmp.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
        fs::remove(tmp, ec);
        return fail("cannot write " + file.string());
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return fail("cannot write " + file.string());
    }
    return true;
}

bool SaveScreenshot(const fs::path& file, int w, int h, std::string* error) {
    return WritePng(file, engine::FrameCapture::ReadFramebuffer(w, h), error);
}

fs::path TimestampedScreenshotPath(const fs::path& dir, std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &tm);
    fs::path p = dir / (std::string("Screenshot_") + stamp + ".png");
    std::error_code ec;
    // If the plain name and "_2" exist, the loop stops at "_3". With ec passed, a failing lookup
    // reads as false and ends the search instead of throwing.
    for (int n = 2; fs::exists(p, ec); ++n) p = dir / (std::string("Screenshot_") + stamp + "_" + std::to_string(n) + ".png");
    return p;
}

}  // namespace app
