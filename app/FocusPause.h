#pragma once
// When the window host holds the game: while the window has lost the keyboard focus, is
// minimised or is hidden (another workspace, unmapped by the window manager). A phone
// suspends a game in the background; on the desktop the host stops ticking it instead, so
// no timer counts and no enemy fires while the player looks elsewhere.
#include <cstdint>

namespace app {

class FocusPause {
public:
    // One SDL window event id (SDL_WINDOWEVENT_*); true when the paused state changed.
    bool OnWindowEvent(uint8_t event);
    bool paused() const { return !focused_ || minimised_ || hidden_; }
    bool minimised() const { return minimised_ || hidden_; }

private:
    // A window starts focused: without a window manager (a bare X server) no focus event
    // ever comes, and the game must run there too.
    bool focused_ = true;
    bool minimised_ = false;
    bool hidden_ = false;
};

}  // namespace app
