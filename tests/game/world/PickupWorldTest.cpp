// Pickups in the shipped stage 1: what a kill scatters, collecting it into the saved
// totals, the supply boxes of the start area, video drop boxes and their video offer, and
// the saved drops and boxes that come back when the stage is built again.
#include "WorldFixture.h"

#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/ResourcesManager.h"
#include "game/core/TimeManager.h"
#include "game/enemy/Enemy.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/shop/UI_DropBoxGet.h"
#include "game/stage/Item_Drop.h"
#include "game/stage/Item_DropBox.h"
#include "game/stage/Item_SupplyBox.h"
#include "game/stage/Stage.h"

#include <algorithm>
#include <cmath>

namespace worldtest {
namespace {

using namespace game;

// Live pickups in the scene are checked against their saved records in UserDataManager, since the
// two must appear and vanish together. Drops and Boxes search the current scene afresh at each
// call, so a collected pickup is simply absent from the next result. The tests collect by placing
// the tank on a pickup and running a few frames. Two clocks are involved: a gold or oil drop
// expires on the play clock, while a drop box expires on the wall clock. Records written before
// ReloadWithRadar are what the rebuilt stage restores.
class PickupWorldTest : public WorldTest {
protected:
    std::vector<Item_Drop*> Drops() const { return engine::Scene::Current()->FindObjectsOfType<Item_Drop>(); }
    std::vector<Item_DropBox*> Boxes() const { return engine::Scene::Current()->FindObjectsOfType<Item_DropBox>(); }
    // Builds a box from the game's own template and initialises it before any frame runs, so it
    // already has its ids when the tank first meets it. The result is null if the template cannot
    // be made or has no Item_DropBox, so callers must check it.
    Item_DropBox* MakeBox(const engine::Vec3& pos, int dataId, int dropBoxId) {
        engine::InstantiateOptions o;
        o.parent = stage()->transform();
        o.position = pos;
        engine::GameObject* go = engine::Instantiate(ResourcesManager::instance()->GetItemDropObj(ItemType::DropItemBox), o);
        Item_DropBox* box = go ? go->GetComponent<Item_DropBox>() : nullptr;
        if (box) box->InitDropBox(dataId, {dataId, dropBoxId, 100}, 100);
        return box;
    }
};

TEST_F(PickupWorldTest, AKillScattersTheTableDropsThatTheTankThenCollects) {
    UserDataManager* ud = UserDataManager::instance();
    std::vector<Enemy*> tanks = Enemies(static_cast<int>(EnemyType::Tank));
    ASSERT_FALSE(tanks.empty());
    Enemy* e = tanks.front();
    // A level-1 tank of stage 1 drops 10 gold and 5 oil for 60 s.
    ASSERT_EQ(e->enemyInfo.dropItemInfos.size(), 2u);
    const int gold0 = ud->Gold(), oil0 = ud->Oil();
    const engine::Vec3 at = e->transform()->position();
    // Taken before the kill, as the saved expiry is this play second plus 60. The tolerance of 1
    // below covers a second that turns over during the run.
    const int playSecond = static_cast<int>(TimeManager::instance()->gamePlayTime);
    e->tankHealth->TakeDamage(e->tankHealth->maxHp + 50, false);
    Run(0.2f);

    std::vector<Item_Drop*> drops = Drops();
    ASSERT_EQ(drops.size(), 2u);
    for (Item_Drop* d : drops) {
        const engine::Vec3 p = d->transform()->position();
        // Drops scatter within half a unit of the tank on x and z, and float half a unit above its
        // height.
        EXPECT_LE(std::abs(p.x - at.x), 0.5f);
        EXPECT_LE(std::abs(p.z - at.z), 0.5f);
        EXPECT_NEAR(p.y, at.y + 0.5f, 1e-3);
        // dropDataId ties the live drop to its saved record.
        const DropItemData* r = ud->GetDropItemData(d->dropDataId);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->time, playSecond + 60, 1);
    }
    EXPECT_EQ(ud->dropItemData.DropItemDatas.size(), 2u);

    // The drops lie within half a unit of this spot, so one move reaches both.
    player()->transform()->SetPosition(at);
    ASSERT_TRUE(RunUntil([&] { return Drops().empty(); }, 2)) << "the drops were not collected";
    EXPECT_EQ(ud->Gold(), gold0 + e->enemyInfo.dropItemInfos[0].DropAmount);
    EXPECT_EQ(ud->Oil(), oil0 + e->enemyInfo.dropItemInfos[1].DropAmount);
    // Collecting must remove the records too, or the same drops would come back with the next
    // build of the stage.
    EXPECT_TRUE(ud->dropItemData.DropItemDatas.empty());
}

TEST_F(PickupWorldTest, StartAreaHasAOneShotAndARefillingSupplyBoxThatLandOnTheGround) {
    ASSERT_EQ(stage()->supplyBoxList.size(), 2u);
    Run(5.f);
    int refilling = 0;
    for (auto& ref : stage()->supplyBoxList) {
        Item_SupplyBox* box = ref.Get();
        ASSERT_NE(box, nullptr);
        EXPECT_LT(box->transform()->position().y, 0.5f) << "still falling";
        EXPECT_FALSE(box->parachute->activeSelf());
        // A respawnTime of 0 marks the one-shot box; above 0 the box refills.
        if (box->supplyBoxInfo.respawnTime > 0) ++refilling;
    }
    EXPECT_EQ(refilling, 1);
}

TEST_F(PickupWorldTest, AVideoBoxOpensForFreeOnlyTheFirstTimeItsBoxIdIsMet) {
    UserDataManager* ud = UserDataManager::instance();
    SidelinePlayer();
    player()->gameObject()->SetActive(true);
    const int gem0 = ud->Gem();
    // A Ref turns false once its object is destroyed, so a box can still be tested after it opens,
    // where a raw pointer would dangle. The two boxes have different data ids but share box id
    // 2202, so the second counts as a repeat. They stand 20 units apart, so the tank meets one at
    // a time.
    engine::Ref<Item_DropBox> first(MakeBox({-10, 0, -10}, 101, 2202));
    engine::Ref<Item_DropBox> second(MakeBox({10, 0, -10}, 102, 2202));
    ASSERT_TRUE(first && second);
    player()->transform()->SetPosition({-10, 0, -10});
    Run(0.2f);
    EXPECT_FALSE(first);
    const int gem1 = ud->Gem();
    EXPECT_GT(gem1, gem0);  // the box's gem row
    // The box id is noted when the free box opens, which is how the second box is known to be a
    // repeat.
    EXPECT_EQ(ud->notiData.NotiPrisonAds, std::vector<int>{2202});
    player()->transform()->SetPosition({10, 0, -10});
    Run(0.2f);
    EXPECT_TRUE(second) << "a second video box needs the video";
    EXPECT_EQ(ud->Gem(), gem1);
    ASSERT_TRUE(UI_DropBoxGet::GetActive()) << "its video offer opens";
    // The offer holds the box it was opened for, so the reward result below acts on that one.
    EXPECT_EQ(UI_DropBoxGet::GetInst()->item_DropBox.Get(), second.Get());

    // Driving off closes the offer; coming back opens it again.
    player()->transform()->SetPosition({0, 0, -10});
    Run(0.2f);
    EXPECT_FALSE(UI_DropBoxGet::GetActive());
    player()->transform()->SetPosition({10, 0, -10});
    Run(0.2f);
    ASSERT_TRUE(UI_DropBoxGet::GetActive());

    UI_DropBoxGet::GetInst()->OnRewardResult(0);  // a video that did not pay opens nothing
    Run(0.2f);
    EXPECT_TRUE(second);
    UI_DropBoxGet::GetInst()->OnRewardResult(1);
    Run(0.2f);
    EXPECT_FALSE(second) << "a watched video opens the box";
    EXPECT_GT(ud->Gem(), gem1);
    EXPECT_FALSE(UI_DropBoxGet::GetActive());
}

TEST_F(PickupWorldTest, SavedDropsAndDropBoxesComeBackWhenTheStageIsBuiltAgain) {
    UserDataManager* ud = UserDataManager::instance();
    const int64_t now = engine::WallClock::Now();
    // 30 s of hold time left on the play clock as last saved.
    const int expiry = ud->gamePlayTime.playTime + 30;
    ud->AddDropItem(ud->GetDropItemLastId() + 1, 3, 0.5f, -8, {ItemType::Gold, 7}, expiry);
    // Of the three saved boxes only 102 may return: 101 ran out 10 s ago, 103 has no table rows
    // for box id 9999, and 102 has 50 s left.
    ud->AddDropBox(101, -3, 0, -8, {101, 1101, 60}, engine::WallClock::AddSeconds(now, -10));  // expired
    ud->AddDropBox(102, 5, 0, -8, {102, 1101, 60}, engine::WallClock::AddSeconds(now, 50));
    ud->AddDropBox(103, 7, 0, -8, {103, 9999, 60}, engine::WallClock::AddSeconds(now, 50));  // no table rows

    ReloadWithRadar(0);
    std::vector<Item_Drop*> drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->addAmount, 7);
    EXPECT_NEAR(drops[0]->remainTime, 30, 2);
    EXPECT_NEAR(drops[0]->transform()->position().x, 3, 1e-3);
    // The expiry now counts on this run's play clock.
    EXPECT_NEAR(ud->dropItemData.DropItemDatas[0].time, TimeManager::instance()->gamePlayTime + drops[0]->remainTime, 2);

    std::vector<Item_DropBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->dropDataId, 102);
    EXPECT_NEAR(boxes[0]->remainTime, 50, 2);
    // The two rejected boxes must leave the save as well as the scene, or every later build would
    // meet them again.
    ASSERT_EQ(ud->dropBoxData.DropBoxDatas.size(), 1u);
    EXPECT_EQ(ud->dropBoxData.DropBoxDatas[0].dataId, 102);
}

}  // namespace
}  // namespace worldtest
