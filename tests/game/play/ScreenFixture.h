#pragma once
// The play fixture with the shipped UI root of the game scene (HUD, currency bar, lobby,
// tutorial layer, popup layer, upper popup layer), built as the scene builds it.
#include "PlayFixture.h"

namespace game {
class UIManager;
class UIGlobal;
class UILobby;
class UIPopupManager;
}  // namespace game

namespace playtest {

class ScreenTest : public PlayTest {
protected:
    void SetUp() override;

    // Objects of that name anywhere in the scene, shown or hidden.
    int CountNamed(const std::string& name) const;
    // Icons of the bar's pool that are flying now.
    int FlyingIcons() const;

    game::UIManager* ui_ = nullptr;
    game::UIGlobal* bar_ = nullptr;
    game::UILobby* lobby_ = nullptr;
    game::UIPopupManager* popups_ = nullptr;
};

}  // namespace playtest
