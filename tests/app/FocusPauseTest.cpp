// Which window events hold the game, as a window manager sends them.
#include "app/FocusPause.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One scripted run: the window events in arrival order, and whether the game must be held after
// the last one.
struct Sequence {
    const char* what;
    std::vector<uint8_t> events;
    bool paused;
};

TEST(FocusPause, FollowsFocusMinimiseAndVisibility) {
    for (const Sequence& s : {
             Sequence{"a fresh window runs", {}, false},
             Sequence{"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, true},
             Sequence{"focus back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
             // What an X window manager sends when the player minimises and comes back.
             Sequence{"minimised", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}, true},
             Sequence{"restored and focused",
                      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                      false},
             Sequence{"restored under another window",
                      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true},
             Sequence{"focus while still minimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}, true},
             Sequence{"hidden on another workspace", {SDL_WINDOWEVENT_HIDDEN}, true},
             Sequence{"shown again", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false},
             Sequence{"moves and resizes change nothing", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SIZE_CHANGED}, false},
         }) {
        SCOPED_TRACE(s.what);
        // A new object for each row, so focus or visibility left by one sequence cannot reach the
        // next.
        app::FocusPause f;
        // Starts false because a fresh window runs, and flips on each true from OnWindowEvent.
        // Focus lost then gained takes it false, true, false.
        bool reported = false;  // the state as the host learns it from the changes
        for (uint8_t e : s.events)
            if (f.OnWindowEvent(e)) reported = !reported;
        EXPECT_EQ(f.paused(), s.paused);
        // In the minimised row three events must give an odd number of reports. One missed or one
        // extra report leaves the flag inverted, even when paused() itself is right.
        EXPECT_EQ(reported, s.paused) << "every change was reported, and only changes";
    }
}

}  // namespace
