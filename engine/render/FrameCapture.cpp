/*
 * Reads the current framebuffer into a top-down, fully opaque RGBA buffer and offers a cheap test
 * for blank pictures. ReadFramebuffer calls FlipRows itself, so its result must not be flipped
 * again. A size of zero or less gives an empty buffer.
 */
#include "engine/render/FrameCapture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace engine {

PixelBuffer FrameCapture::ReadFramebuffer(int w, int h) {
    PixelBuffer img;
    if (w <= 0 || h <= 0) return img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Rows are stored without padding, as FlipRows expects. The setting stays in the context
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    FlipRows(img);
    // The window has no use for alpha; a screenshot with holes would look broken.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

void FrameCapture::FlipRows(PixelBuffer& img) {
    const size_t row = static_cast<size_t>(img.width) * 4;
    // A buffer too short for its stated size is left untouched rather than read past its end.
    if (row == 0 || img.rgba.size() < row * static_cast<size_t>(img.height)) return;
    std::vector<uint8_t> tmp(row);
    // Swaps outer rows inward: with 5 rows, 0 and 4 then 1 and 3 trade places, and row 2 stays.
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = img.rgba.data() + row * static_cast<size_t>(y);
        uint8_t* b = img.rgba.data() + row * static_cast<size_t>(img.height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

int FrameCapture::DistinctColors(const PixelBuffer& img, int cap) {
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        // Alpha is left out, so pixels that differ only in alpha count as one colour.
        uint32_t c = img.rgba[i] | (img.rgba[i + 1] << 8) | (img.rgba[i + 2] << 16);
        seen.insert(c);
        if (static_cast<int>(seen.size()) >= cap) break;
    }
    return static_cast<int>(seen.size());
}

}  // namespace engine
