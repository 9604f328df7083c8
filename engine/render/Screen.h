#pragma once
// Size of the frame the game is drawn into. The window host sets it from the drawable
// (pixels, so high-DPI screens report their real resolution); the headless host leaves
// the portrait default of 540 x 960, so camera conversions and UI layout work the same
// without a window.
namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width();
    static int height();
    // Drawable pixels per window point (2 on a typical high-DPI display). Pointer
    // positions from the window arrive in points; multiply them by this to get pixels.
    static float dpiScale();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }

    // Sizes below one pixel are raised to one: a minimised window must not make the
    // camera divide by zero.
    static void Set(int widthPx, int heightPx, float dpiScale = 1.f);
    static void Reset() { Set(kDefaultWidth, kDefaultHeight, 1.f); }
};

}  // namespace engine
