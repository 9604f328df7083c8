#pragma once
// Reading the drawn frame back into memory, for screenshots and image tests.
#include <cstdint>
#include <vector>

namespace engine {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
    bool empty() const { return rgba.empty(); }
};

class FrameCapture {
public:
    // The current read framebuffer (the back buffer before the swap) as RGBA, top row
    // first. Needs a current GL context.
    static PixelBuffer ReadFramebuffer(int widthPx, int heightPx);
    // GL gives rows bottom-up; images want them top-down.
    static void FlipRows(PixelBuffer& image);
    // Number of distinct colours, capped at `cap` (a blank frame has one).
    static int DistinctColors(const PixelBuffer& image, int cap = 64);
};

}  // namespace engine
