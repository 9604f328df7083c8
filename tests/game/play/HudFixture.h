#pragma once
// The play fixture with the shipped play screen under a UI root: the main canvas (scaled
// from the portrait reference), the overlay canvas of the target indicators, and the UI
// root holding both and the HUD. The game camera looks down at the stage's origin.
#include "PlayFixture.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class UIManager;
class UIPlay;
}  // namespace game

namespace playtest {

class HudTest : public PlayTest {
protected:
    void SetUp() override;

    game::UIManager* root_ = nullptr;
    game::UIPlay* hud_ = nullptr;
    engine::GameObject* overlay_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

}  // namespace playtest
