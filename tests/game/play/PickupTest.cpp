// The tank's side of pickups: the collection queue against the cargo, drops' hold times,
// supply boxes, the drop-box draw, recovery out of combat and the building zones.
#include "PlayFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "game/stage/StageBuild.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_Drop.h"
#include "game/stage/Item_DropBox.h"
#include "game/stage/Item_SupplyBox.h"
#include "game/stage/Stage.h"

namespace playtest {
namespace {

using namespace game;

// Adds to the play world what pickups need: a sensor that travels with the tank, a cargo of 20,
// and builders for drops and supply boxes. Tests either place an item under the sensor and let
// physics report the touch, or place it at z = 8 and call the player or the box directly.
class PickupTest : public PlayTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as it creates the scene, the stage and the player
        // used below.
        PlayTest::SetUp();
        ud_ = UserDataManager::instance();
        player_->playerInfo->abilityInfo.cargo = 20;
        stage_->CheckSoldierAbilityInfo();
        // The tank's pickup sensor, as the tank template has it.
        sensor_ = scene_->CreateGameObject("PickupSensor", player_->transform());
        // A child of the tank, so setting the player's position carries the sensor along.
        sensor_->SetTag("PlayerCheckCol");
        auto* c = sensor_->AddComponent<engine::SphereCollider>();
        c->isTrigger = true;
        c->radius = 1.f;
    }
    void TearDown() override {
        // The test time is set through a static call and would outlast the test, so it is cleared
        // here even for tests that never set it.
        engine::WallClock::SetNowForTests(std::nullopt);
        PlayTest::TearDown();
    }

    // A saved drop lying at `pos`, as a kill leaves it.
    Item_Drop* MakeDrop(const engine::Vec3& pos, ItemType type, int amount, float hold) {
        engine::GameObject* go = scene_->CreateGameObject("Drop", stage_->transform());
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SphereCollider>()->isTrigger = true;
        auto* d = go->AddComponent<Item_Drop>();
        d->itemType = type;
        // One above the last id keeps drops in the same test apart. The record is added before
        // Init, and both get the same id, which is how a test can later look up the record of a
        // drop that is gone. The record holds whole seconds, so a hold of 2.9 would be saved as 2,
        // while the live drop gets the float.
        const int id = ud_->GetDropItemLastId() + 1;
        ud_->AddDropItem(id, pos.x, pos.y, pos.z, {type, amount}, static_cast<int>(hold));
        d->Init(id, {type, amount}, hold);
        return d;
    }
    // A respawn of 0 makes a box that is taken once and for all. spawnTime is the saved moment at
    // which a taken box is due again, with 0 for a box that is ready now. Every box pays 30 gold
    // and 5 oil.
    Item_SupplyBox* MakeSupplyBox(const engine::Vec3& pos, int id, float respawn, int64_t spawnTime) {
        engine::GameObject* go = scene_->CreateGameObject("SupplyBox", stage_->transform());
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>();
        auto* box = go->AddComponent<Item_SupplyBox>();
        box->itemType = ItemType::SupplyBox;
        // The visible part is a child object, so it can be hidden while the box itself stays in
        // the scene and refills.
        box->renderer.Reset(scene_->CreateGameObject("Box", go->transform()));
        SupplyBoxInfo info;
        info.id = id;
        info.respawnTime = respawn;
        info.dropItemInfos = {{ItemType::Gold, 30}, {ItemType::Oil, 5}};
        box->InitSupplyBox(id, info, spawnTime);
        return box;
    }
    // Gives -1 when there is no record, which keeps a deleted record apart from one with an amount
    // of 0.
    int RecordAmount(int id) {
        const DropItemData* r = ud_->GetDropItemData(id);
        return r ? r->itemInfo.DropAmount : -1;
    }

    UserDataManager* ud_ = nullptr;
    engine::GameObject* sensor_ = nullptr;
};

// ---------------------------------------------------------------- collection queue

TEST_F(PickupTest, OilIsTakenOnlyUpToTheCargoAndTheRestStaysSaved) {
    // In the first row, cargo 20 less oil 15 leaves room for 5, so 5 of the 10 are taken, and both
    // the drop and its record keep 5.
    struct Case {
        int cargo, oil, drop;
        int taken, left, record;  // record -1: deleted
    } cases[] = {
        {20, 15, 10, 5, 5, 5},    // the room left is taken, the rest lies on
        {25, 20, 10, 5, 5, 5},
        {30, 0, 10, 10, 0, -1},   // room for all: the drop and its record go
        {20, 20, 10, 0, 10, 10},  // full: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cargo " << c.cargo << ", oil " << c.oil << ", drop " << c.drop);
        player_->playerInfo->abilityInfo.cargo = c.cargo;
        ud_->userData.oil = c.oil;
        Item_Drop* d = MakeDrop({0, 0, 8}, ItemType::Oil, c.drop, 60);
        // The reference turns empty when the drop is destroyed. The plain pointer must not be used
        // after the run below, since a drop taken whole is gone by then.
        engine::Ref<Item_Drop> ref(d);
        // Copied now, because the record is looked up after the drop may have been destroyed.
        const int id = d->dropDataId;
        // The drop lies away from the sensor, so this call is what puts it in the queue.
        player_->AddDropItem(d);
        Run(0.3f);
        EXPECT_EQ(ud_->Oil(), c.oil + c.taken);
        EXPECT_EQ(ref ? ref->addAmount : 0, c.left);
        EXPECT_EQ(RecordAmount(id), c.record);
        // A drop left over would lie on into the next row, so it is removed and a short run lets
        // the removal take effect.
        if (ref) engine::Destroy(ref->gameObject());
        Run(0.05f);
    }
}

TEST_F(PickupTest, ThePartLeftOfAnOilDropIsTakenOnTheNextVisit) {
    ud_->userData.oil = 15;
    engine::Ref<Item_Drop> d(MakeDrop({0, 0, 0}, ItemType::Oil, 10, 60));  // under the sensor
    Run(0.3f);
    ASSERT_TRUE(d);
    EXPECT_EQ(ud_->Oil(), 20);
    EXPECT_EQ(d->addAmount, 5);
    ud_->userData.oil = 0;  // sold at the market
    // Emptying the oil is not enough for this test, which is about a second visit. The tank
    // leaves, a few frames pass so that the exit is noticed, and the return makes a new touch. Oil
    // then goes from 0 to the 5 that were left.
    player_->transform()->SetPosition({0, 0, 10});
    Run(0.1f);
    player_->transform()->SetPosition({0, 0, 0});
    Run(0.3f);
    EXPECT_EQ(ud_->Oil(), 5);
    EXPECT_FALSE(d);
    EXPECT_TRUE(ud_->dropItemData.DropItemDatas.empty());
}

TEST_F(PickupTest, GoldIsAlwaysTakenWholeWhateverTheCargo) {
    // With no room at all, an oil drop would stay whole. Gold does not count against the cargo, so
    // all 37 are paid.
    player_->playerInfo->abilityInfo.cargo = 0;
    engine::Ref<Item_Drop> d(MakeDrop({0, 0, 0}, ItemType::Gold, 37, 60));
    Run(0.3f);
    EXPECT_EQ(ud_->Gold(), 37);
    EXPECT_FALSE(d);
    EXPECT_TRUE(ud_->dropItemData.DropItemDatas.empty());
}

TEST_F(PickupTest, QueueEndsWhenItsHeadVanishesAndForgetsTheRest) {
    Item_Drop* first = MakeDrop({0, 0, 8}, ItemType::Gold, 10, 60);
    Item_Drop* second = MakeDrop({0, 0, 9}, ItemType::Gold, 20, 60);
    player_->AddDropItem(first);
    player_->AddDropItem(second);
    player_->AddDropItem(second);  // once only
    // Three calls, two entries: adding a drop that is already queued changes nothing.
    ASSERT_EQ(player_->dropItems.size(), 2u);
    // The head goes before the queue gets a frame to work on it. The round then ends and clears
    // the list, so the second drop is not paid although it still lies there.
    engine::Destroy(first->gameObject());
    Run(0.3f);
    EXPECT_EQ(ud_->Gold(), 0);
    EXPECT_TRUE(player_->dropItems.empty());
    EXPECT_FALSE(player_->checkItemDropCo.IsRunning());
    // This works only because the earlier round has ended and emptied the list, so the drop counts
    // as new and the collection starts again.
    player_->AddDropItem(second);  // touched again: a new round
    Run(0.3f);
    EXPECT_EQ(ud_->Gold(), 20);
}

// ---------------------------------------------------------------- hold times

TEST_F(PickupTest, DropVanishesAfterItsHoldTimeButNotUnderTheTank) {
    ud_->userData.oil = 20;  // full: the drop under the tank stays untaken
    engine::Ref<Item_Drop> away(MakeDrop({0, 0, 8}, ItemType::Gold, 10, 3));
    engine::Ref<Item_Drop> under(MakeDrop({0, 0, 0}, ItemType::Oil, 10, 3));
    const int awayId = away->dropDataId, underId = under->dropDataId;
    // Just short of the 3 s hold. The next 0.3 s pass it, and both the drop and its record must
    // go.
    Run(2.9f);
    EXPECT_TRUE(away);
    Run(0.3f);
    EXPECT_FALSE(away);
    EXPECT_EQ(ud_->GetDropItemData(awayId), nullptr);
    // About 6.2 s in all, twice the hold time, and the drop under the tank still lies there with
    // its record.
    Run(3.f);
    ASSERT_TRUE(under);
    EXPECT_NE(ud_->GetDropItemData(underId), nullptr);
    player_->transform()->SetPosition({0, 0, 10});
    // Once the tank has left, the overdue drop gets no fresh hold of 3 s: it must be gone within
    // 1.1 s.
    Run(1.1f);
    EXPECT_FALSE(under);
    EXPECT_EQ(ud_->GetDropItemData(underId), nullptr);
}

// ---------------------------------------------------------------- supply boxes

TEST_F(PickupTest, OneShotSupplyBoxIsGoneForGood) {
    engine::Ref<Item_SupplyBox> box(MakeSupplyBox({0, 0, 8}, 1, 0, 0));
    ASSERT_EQ(stage_->supplyBoxList.size(), 1u);
    // Called directly, as the box stands out of the sensor's reach. The contents are paid within
    // the call, while the object's removal is checked only after a few frames.
    box->GetSupplyBox();
    EXPECT_EQ(ud_->Gold(), 30);
    EXPECT_EQ(ud_->Oil(), 5);
    Run(0.05f);
    EXPECT_FALSE(box);
    EXPECT_TRUE(stage_->supplyBoxList.empty());
    EXPECT_EQ(ud_->GetSupplyBoxData(1), nullptr);
}

TEST_F(PickupTest, RefillingSupplyBoxCountsDownOnTheWallClockAcrossARestart) {
    const int64_t t0 = engine::WallClock::FromDateTime(2026, 3, 1, 12);
    // A fixed time makes the saved due time exact, so it can be compared for equality below.
    engine::WallClock::SetNowForTests(t0);
    Item_SupplyBox* box = MakeSupplyBox({0, 0, 8}, 2, 60, 0);
    box->GetSupplyBox();
    box->GetSupplyBox();  // taken once
    EXPECT_EQ(ud_->Gold(), 30);
    const SupplyBoxData* saved = ud_->GetSupplyBoxData(2);
    ASSERT_NE(saved, nullptr);
    // The record keeps the moment the box is due, not the moment it was taken: t0 + 60 s. This is
    // what lets the countdown resume after a restart.
    EXPECT_EQ(saved->time, engine::WallClock::AddSeconds(t0, 60));
    EXPECT_EQ(box->gameObject()->layer(), Item_SupplyBox::kTakenLayer);
    EXPECT_FALSE(box->renderer->activeSelf());
    // Copied out because saved points at the store's own record, which is dropped once the box has
    // refilled.
    const int64_t due = saved->time;
    engine::Destroy(box->gameObject());
    Run(0.05f);

    // Started again 20 s later: the box is still empty with about 40 s to go.
    engine::WallClock::SetNowForTests(engine::WallClock::AddSeconds(t0, 20));
    // Built with the saved due time, as on a new start: due at t0 + 60 and now t0 + 20 leave 40 s.
    engine::Ref<Item_SupplyBox> again(MakeSupplyBox({0, 0, 0}, 2, 60, due));  // under the sensor
    EXPECT_NEAR(again->remainRespawnTime, 40, 0.01);
    EXPECT_FALSE(again->renderer->activeSelf());
    Run(0.1f);
    EXPECT_EQ(ud_->Gold(), 30);  // not while it refills
    // With the 0.1 s above this makes 39.5 s of the 40, so a little must still remain.
    Run(39.4f);
    EXPECT_GT(again->remainRespawnTime, 0);
    Run(1.5f);  // each tick's wait ends on the first frame past its second
    EXPECT_EQ(again->remainRespawnTime, 0);
    EXPECT_TRUE(again->renderer->activeSelf());
    EXPECT_EQ(again->gameObject()->layer(), Item_SupplyBox::kReadyLayer);
    EXPECT_EQ(ud_->GetSupplyBoxData(2), nullptr);
    again->GetSupplyBox();
    // Two takings of 30 each, one before the restart and one after the refill.
    EXPECT_EQ(ud_->Gold(), 60);
}

// ---------------------------------------------------------------- drop-box draw

DropItemBoxTableData Row(int boxId, int id, int rate, ItemType reward, int amount,
                         TankAbilityType ability = TankAbilityType::None) {
    DropItemBoxTableData d;
    d.BoxId = boxId;
    d.Id = id;
    d.Rate = rate;
    d.RewardType = reward;
    d.RewardAmount = amount;
    d.TankAbilityType = ability;
    return d;
}

// Rates above 0 are weights laid end to end. With 30 and 70 the total is 100: a draw of 0 to 29
// falls on row 2 and 30 to 99 on row 3, so 29 and 30 test the border. Row 1 has rate 0, takes no
// part in the draw and is paid each time.
TEST(DropBoxDrawTest, RateZeroRowsAlwaysPayAndOneRowIsDrawnByRate) {
    TableDataManager::Rows<DropItemBoxTableData> rows(3);
    rows[0] = Row(1, 1, 0, ItemType::Gold, 40);
    rows[1] = Row(1, 2, 30, ItemType::Gem, 3);
    rows[2] = Row(1, 3, 70, ItemType::Oil, 10);
    struct Case {
        int r;
        int drawnId;
    } cases[] = {{0, 2}, {29, 2}, {30, 3}, {99, 3}};
    for (const Case& c : cases) {
        int total = -1;
        // The callback stands in for the random source: it is handed the sum of the rates and
        // returns a number from 0 up to, but not including, that sum.
        auto paid = Item_DropBox::ChooseRows(rows, [&](int t) {
            total = t;
            return c.r;
        });
        EXPECT_EQ(total, 100);
        // Stops the test before the two entries are read by index.
        ASSERT_EQ(paid.size(), 2u) << "r = " << c.r;
        EXPECT_EQ(paid[0]->Id, 1);
        EXPECT_EQ(paid[1]->Id, c.drawnId) << "r = " << c.r;
    }
}

TEST(DropBoxDrawTest, BoxOfRateZeroRowsPaysThemAllAndDrawsNothing) {
    TableDataManager::Rows<DropItemBoxTableData> rows(3);
    rows[0] = Row(2, 1, 0, ItemType::Gold, 60);
    rows[1] = Row(2, 2, 0, ItemType::Gem, 5);
    rows[2] = Row(2, 3, 0, ItemType::None, 0, TankAbilityType::Damage);
    // With every rate at 0 there is no range to draw from, so the callback must not be called. The
    // 0 it returns only satisfies its signature.
    bool drew = false;
    auto paid = Item_DropBox::ChooseRows(rows, [&](int) {
        drew = true;
        return 0;
    });
    EXPECT_FALSE(drew);
    ASSERT_EQ(paid.size(), 3u);
    // The rows come out in table order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(paid[i]->Id, i + 1);
}

// ---------------------------------------------------------------- recovery and zones

class RecoveryTest : public PickupTest {
protected:
    // Sets short, round values: a wait of 2 s, then 5 health each second, starting from 50 of 100,
    // so that there is room for several ticks.
    void SetUp() override {
        PickupTest::SetUp();
        player_->recoveryStartWaitTime = 2;
        player_->recoveryWaitTime = 1;
        player_->playerInfo->abilityInfo.hpRecovery = 5;
        health_->m_CurrentHealth = 50;
    }
};

// The first tick comes at the end of the first interval, not at its start: nothing by 2.9 s, 55 by
// 3.1 s and 60 by about 4.1 s.
TEST_F(RecoveryTest, RecoveryStartsAfterTheQuietWaitThenTicksEveryInterval) {
    Run(2.9f);  // 2 s of waiting, then under 1 s of the first interval
    EXPECT_EQ(health_->m_CurrentHealth, 50);
    Run(0.2f);
    EXPECT_EQ(health_->m_CurrentHealth, 55);
    Run(1.02f);
    EXPECT_EQ(health_->m_CurrentHealth, 60);
}

TEST_F(RecoveryTest, ATargetInRangeStopsRecoveryAndTheFullWaitStartsAgain) {
    // Past the 2 s wait and halfway into the first interval, so both parts of the progress are
    // there to be lost.
    Run(2.5f);
    Enemy* e = MakeEnemy({0, 0, 4});
    player_->AddEnemy(e);
    Run(0.1f);
    EXPECT_EQ(player_->recoveryStartTime, 0);
    player_->RemoveEnemy(e);
    // About 4.6 s in all. Had the target not restarted the wait, a tick would have come at 3 s and
    // health would no longer be 50.
    Run(2.0f);  // the start wait again: no tick yet
    EXPECT_EQ(health_->m_CurrentHealth, 50);
}

TEST_F(PickupTest, ZonesSetTheRecoveryWaitsAndAnUnbuiltRepairZoneKeepsTheNormalOnes) {
    // Makes a tagged trigger, if wanted under a parent, since the building's StageBuild sits on
    // the station above the zone. The trigger handlers are then called by hand, so position and
    // physics play no part.
    auto zone = [&](const char* tag, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene_->CreateGameObject(tag, parent ? parent->transform() : nullptr);
        go->SetTag(tag);
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->isTrigger = true;
        return c;
    };
    // The "Repair" tag switches the waits at once, with no building involved. The "RepairZone" tag
    // further down first depends on whether its station has been built.
    auto* repair = zone("Repair");
    player_->OnTriggerEnter(repair);
    EXPECT_FLOAT_EQ(player_->recoveryStartWaitTime, 0.1f);
    EXPECT_FLOAT_EQ(player_->recoveryWaitTime, player_->hpRecoveryTimeB);
    player_->OnTriggerExit(repair);
    EXPECT_FLOAT_EQ(player_->recoveryStartWaitTime, 2);
    EXPECT_FLOAT_EQ(player_->recoveryWaitTime, player_->hpRecoveryTimeA);

    engine::GameObject* station = scene_->CreateGameObject("RepairStation");
    auto* stationBuild = station->AddComponent<StageBuild>();
    stationBuild->buildType = BuildType::Repair;
    auto* repairZone = zone("RepairZone", station);
    player_->OnTriggerEnter(repairZone);  // not built
    EXPECT_FALSE(player_->isEnterRepair);
    // The station is remembered even when it is not built, while isEnterRepair and the waits stay
    // as they were.
    EXPECT_EQ(player_->stageBuildRepair.Get(), stationBuild);
    EXPECT_FLOAT_EQ(player_->recoveryStartWaitTime, 2);
    player_->OnTriggerExit(repairZone);

    // Marks the building as built in the saved data. The tank has left the zone before this, so
    // the new entry starts from a clean state.
    ud_->SetBuildingData(BuildType::Repair);
    player_->OnTriggerEnter(repairZone);
    EXPECT_TRUE(player_->isEnterRepair);
    EXPECT_FLOAT_EQ(player_->recoveryStartWaitTime, 0.1f);
    EXPECT_FLOAT_EQ(player_->recoveryWaitTime, player_->hpRecoveryTimeB);
    player_->OnTriggerExit(repairZone);
    EXPECT_FALSE(player_->isEnterRepair);
    // Leaving drops the remembered station as well as the flag, and the normal waits return.
    EXPECT_FALSE(player_->stageBuildRepair);
    EXPECT_FLOAT_EQ(player_->recoveryStartWaitTime, 2);
}

// The constraints are a bit mask. Entering leaves only the rotation bits, and leaving puts the
// frozen Y position back beside them.
TEST_F(PickupTest, FactoryZoneLocksRotationOnlySoTheTankCanLeave) {
    engine::GameObject* go = scene_->CreateGameObject("Factory");
    go->SetTag("Factory");
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->isTrigger = true;
    auto* rb = player_->GetComponent<engine::Rigidbody>();
    player_->OnTriggerEnter(c);
    EXPECT_EQ(rb->constraints, engine::FreezeRotation) << "no position axis stays frozen";
    player_->OnTriggerExit(c);
    EXPECT_EQ(rb->constraints, engine::FreezePositionY | engine::FreezeRotation);
}

TEST_F(PickupTest, LeavingAWallResetsTheNoticeCounterOnlyOnceItReachedThreeSeconds) {
    engine::GameObject* wall = scene_->CreateGameObject("Wall");
    wall->SetTag("Wall");
    // Filled in by hand with only the touched object, as the handler is called directly.
    engine::Collision touch;
    touch.gameObject = wall;
    // The limit of 3 is inclusive: 2.9 is kept, while 3 and 7 go back to 0.
    struct Case {
        float counter, after;
    } cases[] = {{2.9f, 2.9f}, {3.f, 0.f}, {7.f, 0.f}};
    for (const Case& c : cases) {
        player_->upgradeRadarShowTime = c.counter;
        player_->OnCollisionExit(touch);
        EXPECT_FLOAT_EQ(player_->upgradeRadarShowTime, c.after) << "counter " << c.counter;
    }
    // An object without the "Wall" tag must leave the counter alone, even at 5, which is past the
    // limit.
    engine::GameObject* rock = scene_->CreateGameObject("Rock");
    touch.gameObject = rock;
    player_->upgradeRadarShowTime = 5;
    player_->OnCollisionExit(touch);
    EXPECT_FLOAT_EQ(player_->upgradeRadarShowTime, 5);
}

}  // namespace
}  // namespace playtest
