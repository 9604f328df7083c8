// The play screen's combat feedback on the live stage: damage numbers over what was hit,
// and the dodge hint that comes with a hit, goes on its clip's timer and covers no one.
#include "WorldFixture.h"

#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemy/Enemy.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/ui/UIDamageInfo.h"
#include "game/ui/UIPlay.h"

#include <algorithm>

namespace worldtest {
namespace {

class CombatHudTest : public WorldTest {
protected:
    std::vector<game::UIDamageInfo*> ShownNumbers() const {
        std::vector<game::UIDamageInfo*> out;
        for (auto* n : game_->scene().FindObjectsOfType<game::UIDamageInfo>())
            if (n->gameObject()->activeInHierarchy()) out.push_back(n);
        return out;
    }
    static engine::Vec2 ScreenOf(const engine::Vec3& world) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

// The number stays where it was put while it rises (its rise moves the text inside it):
// over the hit enemy or the hit tank, not at the screen centre.
TEST_F(CombatHudTest, ADamageNumberStaysOverWhatWasHit) {
    auto tanks = Enemies(1);
    ASSERT_FALSE(tanks.empty());
    struct Target {
        const char* what;
        game::TankHealth* health;
        bool player;
    };
    for (const Target& t : {Target{"an enemy tank", tanks.front()->tankHealth.Get(), false},
                            Target{"the player's tank", player()->GetComponent<game::TankHealth>(), true}}) {
        SCOPED_TRACE(t.what);
        ASSERT_NE(t.health, nullptr);
        auto before = ShownNumbers();
        t.health->TakeDamage(1, t.player);
        game::UIDamageInfo* number = nullptr;
        for (auto* n : ShownNumbers())
            if (std::find(before.begin(), before.end(), n) == before.end()) number = n;
        ASSERT_NE(number, nullptr) << "the hit shows a number";
        Run(0.1f);
        engine::Vec2 want = ScreenOf(t.health->transform()->position());
        engine::Vec3 at = number->transform()->position();
        EXPECT_NEAR(at.x, want.x, 20.f);
        EXPECT_NEAR(at.y, want.y, 20.f);
    }
}

TEST_F(CombatHudTest, TheDodgeHintGoesOnItsTimerAndSitsBelowTheTank) {
    SidelinePlayer();  // only the hits of this test reach the tank
    game::UIPlay* hud = game::UIPlay::instance();
    ASSERT_NE(hud, nullptr);
    engine::GameObject* hint = hud->moveAvoidUI.Get();
    ASSERT_NE(hint, nullptr);
    auto* ani = hint->GetComponent<engine::Animation>();
    ASSERT_NE(ani, nullptr);
    const float length = ani->Length(ani->clip);
    ASSERT_GT(length, 0.5f);
    hud->MoveAvoidUI(true);
    ASSERT_TRUE(hint->activeSelf()) << "the first stage's first quest teaches dodging";
    Run(length - 0.3f);
    EXPECT_TRUE(hint->activeSelf());
    Run(0.6f);
    EXPECT_FALSE(hint->activeSelf()) << "gone once its clip has played";

    // Hits keep coming in a fight: each shows the hint again for one clip at most.
    auto* health = player()->GetComponent<game::TankHealth>();
    for (int i = 0; i < 8; ++i) {
        health->TakeDamage(0.1f, true);
        Run(0.5f);
    }
    Run(length + 0.1f);
    EXPECT_FALSE(hint->activeSelf()) << "no hit for a clip's length: the hint is gone";

    // Where it shows it hides neither the tank nor the way ahead (the enemies above it).
    hud->MoveAvoidUI(true);
    Run(0.05f);
    auto* rt = hint->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rt, nullptr);
    engine::Vec2 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Vec2 tank = ScreenOf(player()->transform()->position());
    EXPECT_LT(corners[1].y, tank.y - 40.f) << "the hint's top edge is below the tank";
}

}  // namespace
}  // namespace worldtest
