// Damage and recovery of health records: the rules that ignore damage, the floating
// numbers, death of an enemy and of the player's tank.
#include "PlayFixture.h"

#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/enemy/Enemy.h"
#include "game/play/GamePlayManager.h"
#include "game/play/HitFlash.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIDamageInfo.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIRecoveryInfo.h"

#include <functional>

using engine::Vec3;
using namespace game;

namespace playtest {
namespace {

// Adds a live HUD to the play fixture, so the tests can judge a hit twice: by the health record's
// value and by the numbers that appear on the play screen.
class HealthTest : public PlayTest {
protected:
    UIPlay* hud_ = nullptr;

    void SetUp() override {
        PlayTest::SetUp();
        engine::GameObject* ui = engine::Instantiate(engine::TemplateRef{"Prefab/UI/Play/UIPlay"});
        ASSERT_NE(ui, nullptr);
        hud_ = ui->GetComponent<UIPlay>();
        ASSERT_NE(hud_, nullptr);
        hud_->InitUI();
        // The pool starts at exactly kPoolSize numbers. The pool test below counts on this when it
        // asks for one more than that.
        ASSERT_EQ(hud_->damageInfoUIList.size(), static_cast<size_t>(UIPlay::kPoolSize));
    }
    // The texts of the floating numbers on screen now.
    std::vector<std::string> ShownDamage(bool player) const {
        // Every number carries one text for the player and one for enemies, and the flag picks
        // which is read. Numbers waiting in the pool are left out because their text is not active
        // in the hierarchy.
        std::vector<std::string> out;
        for (UIDamageInfo* d : hud_->damageInfoBase->GetComponentsInChildren<UIDamageInfo>()) {
            engine::ui::Text* t = player ? d->text_DamagePlayer.Get() : d->text_DamageEnemy.Get();
            if (t && t->gameObject()->activeInHierarchy()) out.push_back(t->text);
        }
        return out;
    }
    std::vector<std::string> ShownRecovery() const {
        std::vector<std::string> out;
        for (UIRecoveryInfo* d : hud_->damageInfoBase->GetComponentsInChildren<UIRecoveryInfo>())
            if (engine::ui::Text* t = d->text_Player.Get(); t && t->gameObject()->activeInHierarchy()) out.push_back(t->text);
        return out;
    }
    // Makes an enemy five units ahead with a health record of its own. Record and enemy are linked
    // in both directions before the ability data goes in, because the tests reach the enemy
    // through the record and expect a death in the record to reach the enemy.
    TankHealth* MakeEnemyHealth(float hp) {
        Enemy* e = MakeEnemy({0, 0, 5});
        auto* h = e->gameObject()->AddComponent<TankHealth>();
        e->tankHealth.Reset(h);
        h->enemy.Reset(e);
        AbilityInfo a;
        a.maxHp = hp;
        h->InitAbilityInfo_Enemy(EnemyType::Tank, a, nullptr);
        return h;
    }
};

TEST_F(HealthTest, DamageIsIgnoredWhileHeldOff) {
    // One condition that blocks damage, with a setter that turns it on or off.
    struct Hold {
        const char* name;
        std::function<void(bool)> set;
    };
    const Hold holds[] = {
        {"quest camera", [](bool on) { CameraController::instance()->cameraType = on ? CameraType::Quest : CameraType::Stop; }},
        {"damage suspended", [](bool on) { GamePlayManager::instance()->isDamageOff = on; }},
        {"stage cleared", [](bool on) { StageManager::instance()->stageClear = on; }},
    };
    TankHealth* h = MakeEnemyHealth(50);
    // Each hold is released before the next is set, so every one has to block the hit by itself.
    // The health is still 50 at the start of each round.
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        hold.set(true);
        h->TakeDamage(20, false);
        EXPECT_EQ(h->m_CurrentHealth, 50);
        EXPECT_TRUE(ShownDamage(false).empty()) << "no number either";
        hold.set(false);
    }
    // With all holds released the same record does take damage, so it was the holds that stopped
    // the earlier hits. The fraction counts in the health, 50 - 7.9 = 42.1, though the text drops
    // it.
    h->TakeDamage(7.9f, false);
    EXPECT_FLOAT_EQ(h->m_CurrentHealth, 42.1f);
    EXPECT_EQ(ShownDamage(false), std::vector<std::string>{"7"}) << "the number is rounded down";
}

TEST_F(HealthTest, KillingHitShowsItsNumberAndLaterHitsOnTheWreckShowNone) {
    TankHealth* h = MakeEnemyHealth(10);
    Enemy* e = h->GetEnemy();
    // 25 against 10 would leave -15 without the clamp to zero.
    h->TakeDamage(25, false);
    EXPECT_EQ(h->m_CurrentHealth, 0) << "never below zero";
    EXPECT_TRUE(h->IsDead());
    EXPECT_TRUE(e->isDie) << "the owner's death routine ran";
    EXPECT_EQ(ShownDamage(false).size(), 1u);
    // No frame has run since the killing hit, so its number is still up. A count of 1 therefore
    // means that this second hit added nothing.
    h->TakeDamage(5, false);
    EXPECT_EQ(ShownDamage(false).size(), 1u) << "a dead record shows no more numbers";
    EXPECT_TRUE(h->BelongsToDeadEnemy());
}

TEST_F(HealthTest, NumbersReturnToTheirPoolAndThePoolGrowsWhenEmpty) {
    TankHealth* h = MakeEnemyHealth(1000);
    // The hits land without a frame between them, so no number can go back to the pool in the
    // meantime. The 1000 points keep the enemy alive throughout, since a dead one would stop
    // showing numbers.
    for (int i = 0; i < UIPlay::kPoolSize + 1; ++i) h->TakeDamage(1, false);
    EXPECT_TRUE(hud_->damageInfoUIList.empty());
    EXPECT_EQ(ShownDamage(false).size(), static_cast<size_t>(UIPlay::kPoolSize + 1)) << "the 31st is a new copy";
    // Long enough for every number to finish. The extra copy joins the pool instead of being
    // destroyed, so the pool ends one larger than it began.
    Run(1.5f);
    EXPECT_TRUE(ShownDamage(false).empty());
    EXPECT_EQ(hud_->damageInfoUIList.size(), static_cast<size_t>(UIPlay::kPoolSize + 1));
}

TEST_F(HealthTest, RecoveryFillsUpToTheMaximumButShowsWhatWasGiven) {
    health_->RecoveryHp(3);
    EXPECT_TRUE(ShownRecovery().empty()) << "nothing at full health";
    // 98 + 3 would be 101. The health stops at 100, but the text gives the full amount asked for,
    // with one decimal.
    health_->m_CurrentHealth = 98;
    health_->RecoveryHp(3);
    EXPECT_EQ(health_->m_CurrentHealth, 100);
    EXPECT_EQ(ShownRecovery(), std::vector<std::string>{"3.0"});
}

TEST_F(HealthTest, PlayerDeathHidesTheTankAndRefillsItsRecord) {
    Enemy* e = MakeEnemy({0, 0, 5});
    // The player has to know the enemy, so that its death has a target mark to clear; isTarget is
    // checked further down.
    player_->AddEnemy(e);
    health_->TakeDamage(30, true);
    EXPECT_EQ(ShownDamage(true), std::vector<std::string>{"30"});
    EXPECT_FALSE(player_->IsDie());
    // The first hit left 70 of 100, so 80 is enough to kill. Everything checked next holds right
    // after the call, without a frame: hiding the tank, switching the camera and refilling the
    // record all happen inside the hit.
    health_->TakeDamage(80, true);
    EXPECT_TRUE(player_->IsDie());
    EXPECT_FALSE(player_->gameObject()->activeSelf()) << "the tank disappears until revival";
    EXPECT_EQ(CameraController::instance()->cameraType, CameraType::PlayerDie);
    EXPECT_FALSE(e->isTarget) << "enemies stop targeting the dead tank";
    EXPECT_EQ(health_->m_CurrentHealth, 100) << "the record is full again for the revival";
    EXPECT_EQ(ShownDamage(true).size(), 2u) << "the killing hit still shows its number";

    // Revival does not touch the health in these checks; the record was already refilled at death.
    player_->Revival();
    EXPECT_FALSE(player_->IsDie());
    EXPECT_EQ(player_->transform()->localPosition(), Vec3(0)) << "back at the start point";
}

// An enemy with a solid hull and a see-through ring under it, and a flash on its root.
struct FlashedEnemy {
    TankHealth* health;
    HitFlash* flash;
    engine::MeshRenderer* hull;
    engine::MeshRenderer* ring;
};

TEST_F(HealthTest, HitsFlashTheTargetBrieflyUnlessFlashesAreOff) {
    // The fourth value of the ring's colour is its alpha. At 0.3 the ring counts as see-through,
    // while the hull is left opaque.
    const engine::Color hullColour(0.8f, 0.2f, 0.2f), ringColour(0.5f, 0.8f, 1.f, 0.3f);
    // The flash component is added before the two renderers, so it has to find them later than its
    // own creation. Changing it to collect them when it is added would leave the hull unlit here.
    auto make = [&] {
        TankHealth* h = MakeEnemyHealth(30);
        auto* flash = h->gameObject()->AddComponent<HitFlash>();
        flash->color = engine::Color(1, 1, 1);
        flash->strength = 0.5f;
        flash->duration = 0.1f;
        auto* hull = scene_->CreateGameObject("Hull", h->transform())->AddComponent<engine::MeshRenderer>();
        hull->color = hullColour;
        auto* ring = scene_->CreateGameObject("Ring", h->transform())->AddComponent<engine::MeshRenderer>();
        ring->color = ringColour;
        return FlashedEnemy{h, flash, hull, ring};
    };

    FlashedEnemy e = make();
    e.health->TakeDamage(5, false);
    EXPECT_TRUE(e.flash->IsFlashing());
    // Strength 0.5 moves green halfway from 0.2 to 1: 0.2 + 0.8 * 0.5 = 0.6. The tint is there as
    // soon as TakeDamage returns, before any frame runs.
    EXPECT_NEAR(e.hull->color.g, 0.6f, 1e-5f) << "half way to white";
    EXPECT_FLOAT_EQ(e.hull->emissive, 0.5f);
    EXPECT_EQ(e.ring->color, ringColour) << "see-through parts keep their look";
    Run(0.06f);
    e.health->TakeDamage(5, false);  // a second hit while lit renews the time, not the tint
    // Blending again from the lit colour would give 0.8, so the blend has to start from the hull's
    // own colour each time.
    EXPECT_NEAR(e.hull->color.g, 0.6f, 1e-5f);
    // 0.12 s have now passed since the first hit, more than the duration of 0.1 s, but only 0.06 s
    // since the second.
    Run(0.06f);
    EXPECT_TRUE(e.flash->IsFlashing()) << "the second hit gave a full duration again";
    Run(0.1f);
    EXPECT_FALSE(e.flash->IsFlashing());
    EXPECT_EQ(e.hull->color, hullColour) << "the hull gets its own colour back";
    EXPECT_FLOAT_EQ(e.hull->emissive, 0);

    e.health->TakeDamage(5, false);
    // Hiding the object has to restore the colour at once, because an inactive object gets no more
    // updates to finish the flash. The check comes before any frame.
    e.flash->gameObject()->SetActive(false);
    EXPECT_EQ(e.hull->color, hullColour) << "a target hidden mid-flash comes back in its own colours";
    e.flash->gameObject()->SetActive(true);

    // Three hits of 5 have left 15 of the 30 points, so this one kills. The wait then outlasts the
    // killing hit's own flash, so that a lit hull afterwards could only come from the next hit.
    e.health->TakeDamage(100, false);
    Run(0.2f);
    e.health->TakeDamage(5, false);
    EXPECT_FALSE(e.flash->IsFlashing()) << "a wreck shows no more hits";

    GameManager::instance()->hitFlashOn = false;
    // A new enemy is needed, as the first is a wreck by now and would not flash whatever the
    // setting.
    FlashedEnemy quiet = make();
    quiet.health->TakeDamage(5, false);
    EXPECT_FALSE(quiet.flash->IsFlashing()) << "switched off for less motion";
    EXPECT_EQ(quiet.hull->color, hullColour);
    GameManager::instance()->hitFlashOn = true;
}

}  // namespace
}  // namespace playtest
