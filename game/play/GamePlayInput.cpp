/*
 * Turns the polled touch state into start, move and finish callbacks, with buttonDown carrying a
 * touch from one Update to the next.
 */
#include "game/play/GamePlayInput.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

namespace game {

using engine::Input;

void GamePlayInput::Update() {
    if (!start) return;
    // A touch on the UI belongs to the UI, not to the world.
    if (engine::EventSystem::IsPointerOverUI(Input::kMousePointerId)) return;
    const int count = Input::touchCount();
    if (count > 0 && engine::EventSystem::IsPointerOverUI(Input::GetTouch(0).fingerId)) return;

    auto at = [](engine::Vec2 p) { return engine::Vec3(p.x, p.y, 0); };
    if (count == 1) {
        engine::Touch t = Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Began) {
            buttonDown = true;
            if (onTouchStart) onTouchStart(at(t.position));
        } else if (t.phase == engine::TouchPhase::Ended) {
            if (buttonDown && onTouchFinish) onTouchFinish(at(t.position));
            buttonDown = false;
        }
    } else {
        // No touch or a second finger ends the tracked touch, reported at the mouse position.
        if (buttonDown && onTouchFinish) onTouchFinish(at(Input::mousePosition()));
        buttonDown = false;
    }
    // This also runs in the frame a touch begins, so a start is followed at once by a move at the
    // same position.
    if (buttonDown && count > 0 && onTouchMove) onTouchMove(at(Input::GetTouch(0).position));
}

}  // namespace game
