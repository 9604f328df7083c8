// The player's bars and the floating numbers' clips on the shipped templates.
#include "PlayFixture.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Template.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/play/Player.h"
#include "game/ui/UIDamageInfo.h"
#include "game/ui/UIPlayerInfo.h"
#include "game/ui/UIRecoveryInfo.h"

using namespace game;

namespace playtest {
namespace {

using HudTest = PlayTest;

// SetHP and SetRecoveryHP work on the value left by the call before, so the steps below form one
// chain and their order matters.
TEST_F(HudTest, PlayerBarsStayWithinTheirRange) {
    engine::GameObject* go = engine::Instantiate(engine::TemplateRef{"Prefab/UI/Play/UIPlayerInfo"});
    ASSERT_NE(go, nullptr);
    UIPlayerInfo* bar = go->GetComponent<UIPlayerInfo>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->hp && bar->lvText && bar->respawnTime);
    bar->InitInfo(player_);
    EXPECT_EQ(bar->HpMax(), 100);
    EXPECT_EQ(bar->HpValue(), 100);
    // A search from position 0 that may only match at 0 makes this a prefix test, so the level
    // after it is free to vary.
    EXPECT_EQ(bar->lvText->text.rfind("Lv. ", 0), 0u);
    // The argument is the damage, not the new value: 100 - 30 leaves 70, and the next hit of 500
    // stops at 0.
    bar->SetHP(30);
    EXPECT_EQ(bar->HpValue(), 70);
    bar->SetHP(500);
    EXPECT_EQ(bar->HpValue(), 0) << "never below zero";
    bar->SetRecoveryHP(40);
    EXPECT_EQ(bar->HpValue(), 40);
    bar->SetRecoveryHP(400);
    EXPECT_EQ(bar->HpValue(), 100) << "never above the maximum";
    bar->SetRespawnTime(7);
    EXPECT_EQ(bar->respawnTime->text, "7");
    // Zero blanks the label instead of showing "0".
    bar->SetRespawnTime(0);
    EXPECT_EQ(bar->respawnTime->text, "");
}

TEST_F(HudTest, FloatingNumberShowsOneSideAndFinishesAfterItsClip) {
    engine::GameObject* go = engine::Instantiate(engine::TemplateRef{"Prefab/UI/Play/UIDamageInfo"});
    ASSERT_NE(go, nullptr);
    UIDamageInfo* num = go->GetComponent<UIDamageInfo>();
    ASSERT_NE(num, nullptr);
    auto* ani = go->GetComponent<engine::Animation>();
    ASSERT_NE(ani, nullptr);
    struct Case {
        int dir;
        const char* clip;
    };
    // Direction 2 stands apart: it has no clip, and it is the case in which the enemy's text is
    // shown instead of the player's.
    for (Case c : {Case{0, "UI_DamageCenter"}, Case{1, "UI_DamageRight"}, Case{-1, "UI_DamageLeft"}, Case{2, ""}}) {
        SCOPED_TRACE(c.dir);
        EXPECT_STREQ(FloatingNumberClip(c.dir), c.clip);
        int finished = 0;
        num->SetDamage(c.dir != 2, "12", c.dir, [&] { ++finished; });
        EXPECT_EQ(num->text_DamagePlayer->gameObject()->activeSelf(), c.dir != 2);
        EXPECT_EQ(num->text_DamageEnemy->gameObject()->activeSelf(), c.dir == 2);
        EXPECT_EQ(num->text_DamageEnemy->text, "12") << "both texts carry the number";
        const float length = *c.clip ? ani->Length(c.clip) : 0.f;
        if (*c.clip) {
            // Guards the run below, which needs a clip clearly longer than the 0.05 s held back.
            ASSERT_GT(length, 0.1f);
            EXPECT_TRUE(ani->IsPlaying(c.clip));
            Run(length - 0.05f);
            EXPECT_EQ(finished, 0);
        }
        // Crosses the clip's end by about 0.05 s. Without a clip, this short run alone must bring
        // the one callback.
        Run(0.1f);
        EXPECT_EQ(finished, 1);
    }
}

}  // namespace
}  // namespace playtest
