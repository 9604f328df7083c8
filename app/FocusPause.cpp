#include "app/FocusPause.h"

#include <SDL.h>

namespace app {

bool FocusPause::OnWindowEvent(uint8_t event) {
    const bool was = paused();
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        // Restoring brings the window back but not necessarily the focus: a window restored
        // from a task bar gets both; one restored under another stays held until clicked.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: hidden_ = false; break;
        default: break;
    }
    return paused() != was;
}

}  // namespace app
