#pragma once
// What the floating numbers (damage and recovery) share: of their two texts, the player's
// or the enemy's shows the number, and a rise clip for the direction plays before the
// number goes back to its pool.
#include <functional>
#include <string>

namespace engine {
class Animation;
}
namespace engine::ui {
class Text;
}

namespace game {

// The clip a floating number plays for a direction (0 centre, 1 right, -1 left); empty for others.
const char* FloatingNumberClip(int dir);
// Plays the direction's clip on `ani` and calls `finish` when it is over (next frame without clip).
void PlayFloatingNumber(engine::Animation* ani, int dir, std::function<void()> finish);
// Writes `text` into both texts, shows the player's (forPlayer) or the enemy's and hides the
// other, then plays the rise as PlayFloatingNumber does.
void ShowFloatingNumber(engine::ui::Text* playerText, engine::ui::Text* enemyText, bool forPlayer, const std::string& text,
                        engine::Animation* ani, int dir, std::function<void()> finish);

}  // namespace game
