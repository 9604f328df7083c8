/*
 * Holds one process-wide frame size and pixel scale; Set keeps all three above zero, so aspect()
 * has a valid divisor.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
float gDpi = 1.f;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpiScale() { return gDpi; }

void Screen::Set(int w, int h, float dpi) {
    gWidth = std::max(1, w);
    gHeight = std::max(1, h);
    gDpi = dpi > 0 ? dpi : 1.f;
}

}  // namespace engine
