#pragma once
// Presses a UI button the way a finger does: a pointer goes down at the centre of the
// button's screen rectangle in one frame and comes up there in the next, so the press
// travels the same event path (ray cast, press tint, click) as a player's tap.
//
//   PointerPress press;
//   press.Begin(button);          // any frame
//   press.Step();                 // once per frame until it answers true
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"

#include <optional>
#include <string_view>

namespace app {

class PointerPress {
public:
    // A pointer of its own, apart from the mouse and the first fingers.
    static constexpr int kPointerId = 9;

    // False when the object is missing, hidden or has no screen rectangle.
    bool Begin(engine::GameObject* button);
    // Begin, when a tap at the button would reach it now (see Reachable).
    bool BeginIfReachable(engine::GameObject* button) { return Reachable(button) && Begin(button); }
    // Sends the next event of the press; true once the pointer has come up.
    bool Step();
    bool busy() const { return phase_ != Phase::Idle; }

    // Whether a tap at the button's centre would reach it now (nothing, such as a loading
    // cover, lies over it).
    static bool Reachable(engine::GameObject* button);
    // The centre of the object's screen rectangle, when it is shown and laid out.
    static std::optional<engine::Vec2> ScreenCentre(const engine::GameObject* go);
    // The object at `path` under `root` when it is shown. A path's first name may sit deeper
    // (rows under a list's content, a button inside a panel): it is then searched for below
    // the root.
    static engine::GameObject* Shown(engine::GameObject* root, std::string_view path);

private:
    enum class Phase { Idle, Down, Up };
    Phase phase_ = Phase::Idle;
    engine::Vec2 at_{0};
};

}  // namespace app
