// The crew on the shipped stage 1: soldiers in slots changing the tank, equipping and
// removing across the two tank slots through the soldier page and the tank screen,
// level-ups paid in badges, the grade merge using up exactly its material, and saves
// naming soldiers or grades the tables do not know.
#include "ScreenProbe.h"
#include "WorldFixture.h"

#include "app/Autopilot.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/crew/CrewScreen.h"
#include "game/crew/SoldierBoxDraw.h"
#include "game/crew/UIListItem_Soldier.h"
#include "game/crew/UIPopup_SoldierUpgrade.h"
#include "game/crew/UIPopup_SoldierUpgradeResult.h"
#include "game/crew/UIPopup_SoliderInfo.h"
#include "game/crew/UIPopup_Tank.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace worldtest {
namespace {

using game::SoldierAbilityType;
using game::SoldierGrade;
using game::SoldierSlotType;
using game::UserDataManager;

// A button held by handle rather than by path.
void PressObject(engine::GameObject* g, const std::string& what) {
    // A hidden or missing button ends this helper before the click. ASSERT returns only from here,
    // though, so the calling test runs on with its next step.
    ASSERT_TRUE(Shown(g)) << what << " is not shown";
    g->GetComponent<engine::ui::Button>()->Click();
}

// The helpers write straight into the user data and the table singleton. The crew bonuses do not
// follow such direct writes by themselves in these tests: after equipping through ud() a test
// calls RecomputeCrewStats before it reads Bonus, while after a press on a crew screen it reads
// Bonus at once.
class CrewTest : public WorldTest {
protected:
    UserDataManager* ud() const { return UserDataManager::instance(); }
    // A new owned soldier at `level`; its data id.
    int Add(int id, SoldierGrade grade, int level = 1) {
        // Taken before the soldier is created, because this is the id the new one receives. The
        // lookup two lines down is dereferenced without a null check and relies on that.
        const int dataId = ud()->NextSoldierDataId();
        ud()->SetNewSoldierData(id, grade);
        ud()->GetSoldierData(dataId)->level = level;
        // Saved once the level is set, so the saved record has the requested level and not the one
        // the soldier was created with.
        ud()->SaveSoldierData();
        return dataId;
    }
    // A soldier row of the tests' own, next to the shipped ones.
    static void Row(int id, game::SoldierType type, SoldierAbilityType a, float av, SoldierAbilityType b, float bv) {
        // A reference into the live table, so the row counts from here on. Clearing first makes a
        // second call for the same id replace the row instead of adding another.
        auto& rows = game::TableDataManager::instance()->SoldierTableDatas[id];
        rows.clear();
        game::SoldierTableData d;
        d.Id = id;
        d.SoldierType = type;
        // The row covers grade Normal at level 1 only. A soldier of this id has to be added with
        // exactly these, or the lookup by id, level and grade finds no row.
        d.SoldierGrade = SoldierGrade::Normal;
        d.Name = "Test";
        d.Level = 1;
        d.AbilityTypeA = a;
        d.AbilityTypeA_Value = av;
        d.AbilityTypeB = b;
        d.AbilityTypeB_Value = bv;
        rows.push_back(d);
    }
    // A locked slot does not count even if it names the soldier, so None means "in no open slot".
    SoldierSlotType SlotOf(int dataId) {
        for (const game::SoldierSlotData& s : ud()->soldierSlotData.SoldierSlotDatas)
            if (s.open && s.equipId == dataId) return s.slotType;
        return SoldierSlotType::None;
    }
    game::UIPopup_SoliderInfo* OpenInfo(int dataId) {
        // The popup is switched on for one soldier and then given a few frames to fill before its
        // instance is handed out. The instance can be null, so a test checks it before pressing
        // anything.
        game::UIPopup_SoliderInfo::SetActive(true, dataId);
        Run(0.05f);
        return game::UIPopup_SoliderInfo::GetInst();
    }
    float Bonus(SoldierAbilityType t) const { return game::CrewScreen::SoldierBonus(t); }
};

// ------------------------------------------------------------------------ boxes

TEST_F(CrewTest, OpeningABoxAddsOneOfItsSoldiersAtLevelOne) {
    const auto* rows = game::TableDataManager::instance()->GetSoldierBoxTableDatas(1);
    ASSERT_NE(rows, nullptr);
    // The test does not fix which row a draw lands on, so each of the twenty results is held
    // against the whole row list.
    for (int i = 0; i < 20; ++i) {
        const size_t before = ud()->soldierData.SoldierDatas.size();
        const int dataId = game::OpenSoldierBox(1);
        ASSERT_EQ(ud()->soldierData.SoldierDatas.size(), before + 1);
        const game::SoldierData* s = ud()->GetSoldierData(dataId);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->level, 1);
        EXPECT_FALSE(s->equip);
        // Id and grade must match on the same row; the id of one row with the grade of another
        // would fail. The cast is needed because the save keeps the grade as a plain number.
        EXPECT_TRUE(std::any_of(rows->begin(), rows->end(), [&](const game::SoldierBoxTableData& r) {
            return r.SoldierId == s->id && static_cast<int>(r.SoldierGrade) == s->soldierGrade;
        }));
    }
    // An unknown box must fail cleanly: -1 instead of a data id, a log line naming the box, and no
    // soldier added.
    engine::LogCapture log;
    EXPECT_EQ(game::OpenSoldierBox(4242), -1);
    EXPECT_TRUE(log.Contains("soldier box 4242"));
    // Twenty from the loop and none from the unknown box. The exact number also means that the
    // test starts with no soldiers at all.
    EXPECT_EQ(ud()->soldierData.SoldierDatas.size(), 20u);
}

// ------------------------------------------------------------------------ abilities

TEST_F(CrewTest, EquippedSoldiersAddTheirAbilitiesToTheTankAndTheDroneRiderAddsNothing) {
    // The values overlap on purpose of the sums below: gunner and driver share AttackSpeed, and
    // the sub soldier repeats Attack and Speed, so a rider counted by mistake would show as Attack
    // 7 or Speed 1.5.
    Row(9001, game::SoldierType::Gunner, SoldierAbilityType::AttackSpeed, 0.1f, SoldierAbilityType::Attack, 2);
    Row(9002, game::SoldierType::Driver, SoldierAbilityType::AttackSpeed, 0.05f, SoldierAbilityType::Speed, 0.5f);
    Row(9003, game::SoldierType::SubSoldier, SoldierAbilityType::Attack, 5, SoldierAbilityType::Speed, 1);
    game::Player* p = player();
    ASSERT_NE(p, nullptr);
    // The tank's own values, read while no one is equipped, are the base that every later
    // comparison adds to.
    const float fire = p->FireSpeed(), damage = p->Damage(), speed = p->Speed(), hp = p->MaxHp();

    // Without the second slot the driver would push the gunner out of the first, and only one of
    // the two shares would be left to add up.
    ud()->OpenSlot(SoldierSlotType::Slot_2);
    const int gunner = Add(9001, SoldierGrade::Normal), driver = Add(9002, SoldierGrade::Normal),
              rider = Add(9003, SoldierGrade::Normal);
    // All three are equipped by the same call; the slot follows from the soldier's type, which is
    // how the rider ends up at the drone and not in the tank.
    for (int id : {gunner, driver, rider}) ud()->EquipSoldier(id);
    game::CrewScreen::RecomputeCrewStats();
    EXPECT_EQ(SlotOf(rider), SoldierSlotType::Slot_Drone_1);

    // AttackSpeed is 0.1 from the gunner plus 0.05 from the driver. Attack 2 and Speed 0.5 come
    // from one soldier each, and Hp is in no row, so it stays 0.
    EXPECT_NEAR(Bonus(SoldierAbilityType::AttackSpeed), 0.15f, 1e-5);
    EXPECT_FLOAT_EQ(Bonus(SoldierAbilityType::Attack), 2);
    EXPECT_FLOAT_EQ(Bonus(SoldierAbilityType::Speed), 0.5f);
    EXPECT_FLOAT_EQ(Bonus(SoldierAbilityType::Hp), 0);
    // The attack speed bonus is subtracted, so a better crew gives a smaller FireSpeed value, and
    // the result is rounded to two decimals: a base of 1.00 would become 0.85.
    EXPECT_NEAR(p->FireSpeed(), std::round((fire - 0.15f) * 100) / 100, 1e-4);
    EXPECT_FLOAT_EQ(p->Damage(), damage + 2);
    EXPECT_FLOAT_EQ(p->Speed(), speed + 0.5f);
    EXPECT_FLOAT_EQ(p->MaxHp(), hp);

    // The screen shows the same: the share in green, none where there is none, and the
    // drone value from the rider's attack only.
    game::UIPlay::instance()->RunButtonHandler("Soldier_OnClick");
    Run(0.05f);
    game::UIPopup_Tank* tank = game::UIPopup_Tank::GetInst();
    ASSERT_TRUE(game::UIPopup_Tank::GetActive());
    // While the tank screen is open the fight is suspended both ways: damage is off and the tank
    // does not fire.
    EXPECT_TRUE(game::GamePlayManager::instance()->IsDamageOff());
    EXPECT_FALSE(game::StageManager::instance()->CheckPossibleFire()) << "the tank holds fire under the screen";
    EXPECT_EQ(TextOf(tank, "TankView/Stat_Damage/text_DamageAdd"), "+2");
    EXPECT_EQ(TextOf(tank, "TankView/Stat_Hp/text_HpAdd"), "");
    // The rider's row also has Speed 1, but its Attack of 5 is the whole figure.
    EXPECT_EQ(TextOf(tank, "TankView/Stat_Drone/text_DroneCurrent"), "5");
    EXPECT_TRUE(Shown(tank->icon_Drone.Get()));

    // Taking the gunner out takes its share away again.
    ud()->UnEquipSoldier(gunner);
    game::CrewScreen::RecomputeCrewStats();
    // Only the driver's 0.05 is left. The sums are built anew on each recompute; adding onto the
    // old 0.15 would give 0.2 here.
    EXPECT_NEAR(Bonus(SoldierAbilityType::AttackSpeed), 0.05f, 1e-5);
    EXPECT_FLOAT_EQ(p->Damage(), damage);
}

// -------------------------------------------------------------------------- equipping

TEST_F(CrewTest, EquipAndRemoveAcrossTheTwoTankSlots) {
    const int driver = Add(101, SoldierGrade::Normal), gunner = Add(201, SoldierGrade::Normal),
              medic = Add(401, SoldierGrade::Normal);
    // One equip is a full trip through the screens: the info popup closes and the tank screen
    // comes up, and the 0.3 s leaves time for that before the slots are read.
    auto equip = [&](int dataId) {
        game::UIPopup_SoliderInfo* info = OpenInfo(dataId);
        ASSERT_NE(info, nullptr);
        Press(info, "Actions/btn_Equip");
        Run(0.3f);
    };

    // Only the first slot open: a soldier of another type takes the one slot there is.
    equip(driver);
    EXPECT_EQ(SlotOf(driver), SoldierSlotType::Slot_1);
    EXPECT_TRUE(game::UIPopup_Tank::GetActive()) << "equipping goes on to the tank screen";
    EXPECT_FALSE(game::UIPopup_SoliderInfo::GetActive());
    game::UIPopup_Tank::GetInst()->Close_OnClick();
    Run(0.05f);
    EXPECT_TRUE(game::StageManager::instance()->CheckPossibleFire()) << "no crew screen is left holding fire";
    equip(gunner);
    EXPECT_EQ(SlotOf(gunner), SoldierSlotType::Slot_1);
    // Being equipped is recorded twice, in the slot's equipId and in the soldier's own equip flag.
    // The soldier who is pushed out must lose the flag as well, or the two would disagree.
    EXPECT_FALSE(ud()->GetSoldierData(driver)->equip);

    // Both open: the driver goes to the empty second slot.
    ud()->OpenSlot(SoldierSlotType::Slot_2);
    // The same driver who replaced no one and was then replaced now finds a free slot, so the
    // gunner keeps his place.
    equip(driver);
    EXPECT_EQ(SlotOf(driver), SoldierSlotType::Slot_2);
    EXPECT_EQ(SlotOf(gunner), SoldierSlotType::Slot_1);

    // Both taken: the medic waits on the tank screen, whose slots light up; pressing the
    // gunner there swaps the two.
    equip(medic);
    // With no free slot the equip is only half done: the soldier's data id is parked here until a
    // slot is chosen, and it goes back to 0 after the swap.
    EXPECT_EQ(ud()->equipWaitSoldierId, medic);
    game::UIPopup_Tank* tank = game::UIPopup_Tank::GetInst();
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(Shown(Child(tank, "Slots/Slot_1/select")));
    // The press goes to the soldier item sitting in the slot. Because someone is waiting, it
    // decides who has to leave.
    Press(tank, "Slots/Slot_1/Anchor/UIListItem_Soldier");
    Run(0.3f);
    EXPECT_EQ(SlotOf(medic), SoldierSlotType::Slot_1);
    EXPECT_EQ(SlotOf(gunner), SoldierSlotType::None);
    EXPECT_FALSE(ud()->GetSoldierData(gunner)->equip);
    EXPECT_EQ(ud()->equipWaitSoldierId, 0);
    // This is the medic's share from the shipped table at level 1. No recompute is called here, so
    // the swap on the screen has to refresh the bonuses itself.
    EXPECT_FLOAT_EQ(Bonus(SoldierAbilityType::Recovery), 1);
    // The highlight belongs to the waiting state and must go out together with it.
    EXPECT_FALSE(Shown(Child(tank, "Slots/Slot_1/select")));

    // Removing empties the slot and the share.
    game::UIPopup_SoliderInfo* info = OpenInfo(medic);
    // The same popup offers removal for a soldier who is in a slot.
    Press(info, "Actions/btn_UnEquip");
    Run(0.3f);
    EXPECT_EQ(SlotOf(medic), SoldierSlotType::None);
    EXPECT_FLOAT_EQ(Bonus(SoldierAbilityType::Recovery), 0);
    EXPECT_EQ(ud()->soldierData.SoldierDatas.size(), 3u) << "no soldier is lost on the way";
}

TEST_F(CrewTest, TheEquipTutorialEndsOnItsOwnButton) {
    const int driver = Add(101, SoldierGrade::Normal);
    // Set before the popup opens, since the running tutorial decides which button it offers:
    // btn_Tutorial takes the place of btn_Equip, which is hidden.
    game::GamePlayManager::instance()->currentTutorialType = game::TutorialType::SoldierEquip;
    game::UIPopup_SoliderInfo* info = OpenInfo(driver);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(Shown(info->btn_Equip.Get()));
    Press(info, "Actions/btn_Tutorial");
    Run(0.3f);
    EXPECT_EQ(SlotOf(driver), SoldierSlotType::Slot_1);
    EXPECT_EQ(game::GamePlayManager::instance()->CurrentTutorialType(), game::TutorialType::None);
    // Besides ending the running tutorial, the press must enter it in the user data as seen.
    const auto& seen = ud()->tutorialData.TutorialDatas;
    EXPECT_NE(std::find(seen.begin(), seen.end(), game::TutorialType::SoldierEquip), seen.end());
}

TEST_F(CrewTest, TheSecondSlotStaysLockedWhenTheVideoBringsNothing) {
    game::UIPopup_Tank::SetActive(true);
    Run(0.05f);
    game::UIPopup_Tank* tank = game::UIPopup_Tank::GetInst();
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(Shown(tank->lockSlot.Get()));
    Press(tank, "Slots/Slot_2/lockSlot/btn_Slot2Open");  // no ad is shown here: the answer is 0
    Run(0.3f);
    // Both sides are checked, the slot's state in the user data and the lock on the screen, as
    // either could change without the other.
    EXPECT_FALSE(ud()->IsOpenSlot(SoldierSlotType::Slot_2));
    EXPECT_TRUE(Shown(tank->lockSlot.Get()));
    // Opened (as a granted video does), the lock is gone at the next fill.
    ud()->OpenSlot(SoldierSlotType::Slot_2);
    tank->SetSlotInfo();
    EXPECT_FALSE(Shown(tank->lockSlot.Get()));
}

// -------------------------------------------------------------------------- level-ups

TEST_F(CrewTest, LevelUpsCostTheNextLevelsBadgesAndStopAtTheTablesLastLevel) {
    struct Case {
        int level;
        int badges;
        int levelAfter;
        int badgesAfter;
        // Whether the "not enough badges" notice has to be showing after the press.
        bool notice;
    };
    // The price is on the row of the level being reached, not the current one. At level 3 with 9
    // badges, level 4 costs 7, so 2 remain; at level 4 the 9 badges miss the price of 10, so
    // nothing is spent and the notice shows.
    const Case cases[] = {
        {1, 1, 1, 1, true},     // level 2 costs 2
        {1, 2, 2, 0, false},
        {3, 9, 4, 2, false},    // level 4 costs 7
        {4, 9, 4, 9, true},     // level 5 costs 10
        {5, 50, 5, 50, false},  // the table's last level: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.badges) + " badges");
        // Every case gets a soldier of its own. Those of earlier cases stay owned, and the data id
        // keeps them apart although all are soldier 101.
        const int dataId = Add(101, SoldierGrade::Normal, c.level);
        // Overwrites what the last case left over, so the cases do not depend on their order.
        ud()->userItemData.badge = c.badges;
        game::UIPopup_SoliderInfo* info = OpenInfo(dataId);
        ASSERT_NE(info, nullptr);
        // Capturing starts after the popup is open, so a line found below was logged from the
        // press onwards.
        engine::LogCapture log;
        Press(info, "LevelUpRow/btn_LevelUp");
        Run(0.3f);
        EXPECT_EQ(ud()->GetSoldierData(dataId)->level, c.levelAfter);
        EXPECT_EQ(ud()->Badge(), c.badgesAfter);
        // Compared in both directions: the notice must also stay away when the level-up works or
        // when there is no next level.
        EXPECT_EQ(Shown(info->badgeNotEnough.Get()), c.notice);
        if (c.level == 5) {
            // The numbers are id, level and grade of the row that was looked for: 101, level 5 + 1
            // = 6, grade Normal as 1.
            EXPECT_TRUE(log.Contains("soldierTableDataNext null : 101, 6, 1"));
        }
        if (c.levelAfter > c.level) {
            EXPECT_EQ(TextOf(info, "Head/text_Level"), "Lv. " + std::to_string(c.levelAfter));
        }
        // Closed between cases so that the next one opens the popup afresh for its own soldier.
        game::UIPopup_SoliderInfo::SetActive(false);
        Run(0.05f);
    }
}

// ------------------------------------------------------------------------------ merge

TEST_F(CrewTest, TheMergeUsesUpExactlyItsMaterialAndTheResultTakesTheEquippedSlot) {
    const int driver = Add(101, SoldierGrade::Normal);
    // Four soldiers of one kind for a merge that takes three, so the spare shows whether it uses
    // up more than was picked. The single level 3 among them shows which material sets the price
    // and the result's level.
    const int low = Add(201, SoldierGrade::Normal, 1), high = Add(201, SoldierGrade::Normal, 3),
              worn = Add(201, SoldierGrade::Normal, 1), spare = Add(201, SoldierGrade::Normal, 1);
    // Only the first slot is open, so this one sits in Slot_1, the place the merged soldier should
    // inherit.
    ud()->EquipSoldier(worn);
    ud()->userItemData.badge = 9;  // the level-3 row's merge costs 10

    game::UIPopup_SoldierUpgrade::SetActive(true);
    Run(0.05f);
    game::UIPopup_SoldierUpgrade* up = game::UIPopup_SoldierUpgrade::GetInst();
    ASSERT_NE(up, nullptr);
    auto item = [&](int dataId) {
        const auto& owned = ud()->soldierData.SoldierDatas;
        const auto at = std::find_if(owned.begin(), owned.end(), [&](const game::SoldierData& s) { return s.dataId == dataId; });
        // List items are named by the soldier's position in the owned list, not by data id: the
        // driver was added first and is item 0, low is 1, high is 2. The position is looked up on
        // every call because it shifts when soldiers are removed.
        return Child(up, "List/Viewport/Content/UIListItem_Soldier_" + std::to_string(at - owned.begin()));
    };
    auto checked = [&](int dataId) { return item(dataId)->GetComponent<game::UIListItem_Soldier>()->IsChecked(); };

    // The first pick settles which soldiers can still be chosen; all others are greyed out from
    // here on.
    PressObject(item(low), "low");
    EXPECT_TRUE(item(driver)->GetComponent<game::UIListItem_Soldier>()->IsDisabled()) << "another type is greyed out";
    // A greyed item is still shown, so the click does reach it, and it is the screen that has to
    // turn the pick down.
    PressObject(item(driver), "driver");  // and refused
    EXPECT_TRUE(checked(low));
    EXPECT_FALSE(checked(driver));
    PressObject(item(high), "high");
    EXPECT_FALSE(Shown(up->btn_Upgrade.Get())) << "two of three slots filled";
    PressObject(item(worn), "worn");
    EXPECT_TRUE(Shown(up->btn_Upgrade.Get()));
    // The highest level was picked second, so the reference does not depend on the order of
    // picking. Its level 3 row gives the price of 10.
    EXPECT_EQ(up->soldierData->dataId, high) << "the highest level is the reference";
    EXPECT_EQ(TextOf(up, "BuyRow/btn_Upgrade/Price/text_Price"), "10");

    Press(up, "BuyRow/btn_Upgrade");  // a badge short: the notice, nothing used up
    Run(0.3f);
    EXPECT_TRUE(Shown(up->badgeNotEnough.Get()));
    EXPECT_EQ(ud()->soldierData.SoldierDatas.size(), 5u);

    // Enough this time, with 12 - 10 = 2 left over. The picks are still in place after the refused
    // try, so the button can be pressed again directly.
    ud()->userItemData.badge = 12;
    Press(up, "BuyRow/btn_Upgrade");
    Run(0.3f);
    EXPECT_EQ(ud()->Badge(), 2);
    const auto& owned = ud()->soldierData.SoldierDatas;
    // Five soldiers minus three materials plus the one made.
    ASSERT_EQ(owned.size(), 3u);
    for (int gone : {low, high, worn}) EXPECT_FALSE(ud()->IsSoldierData(gone));
    EXPECT_TRUE(ud()->IsSoldierData(driver));
    EXPECT_TRUE(ud()->IsSoldierData(spare));
    // The new soldier is added at the end of the list, so it is the last entry.
    const game::SoldierData& made = owned.back();
    EXPECT_EQ(made.id, 201);
    // Level 3 is carried over from the reference, while the grade moves up one step from Normal to
    // Elite.
    EXPECT_EQ(made.level, 3);
    EXPECT_EQ(made.soldierGrade, static_cast<int>(SoldierGrade::Elite));
    EXPECT_EQ(SlotOf(made.dataId), SoldierSlotType::Slot_1) << "the worn material's slot";
    EXPECT_TRUE(game::UIPopup_SoldierUpgradeResult::GetActive());
    EXPECT_FALSE(game::UIPopup_SoldierUpgrade::GetActive());
    const game::SoldierTableData* row = game::TableDataManager::instance()->GetSoldierTableData(201, 3, SoldierGrade::Elite);
    ASSERT_NE(row, nullptr);
    // This holds because the row gives Attack through its first ability only. A share left behind
    // by the worn gunner would make the sum larger.
    EXPECT_FLOAT_EQ(Bonus(SoldierAbilityType::Attack), row->AbilityTypeA_Value) << "the new soldier's share, the material's gone";
}

TEST_F(CrewTest, TakingTheLastPickOutFreesTheChoiceAndTheTopGradeCannotMerge) {
    // The order of adding gives the list positions used below: gunner 0, driver 1, legend 2.
    const int gunner = Add(201, SoldierGrade::Normal), driver = Add(101, SoldierGrade::Normal),
              legend = Add(101, SoldierGrade::Legend);
    game::UIPopup_SoldierUpgrade::SetActive(true);
    Run(0.05f);
    game::UIPopup_SoldierUpgrade* up = game::UIPopup_SoldierUpgrade::GetInst();
    ASSERT_NE(up, nullptr);
    const std::string list = "List/Viewport/Content/UIListItem_Soldier_";
    Press(up, list + "0");
    Press(up, "Materials/Slot_0/Anchor/UIListItem_Soldier");  // out again from its slot
    // With the last material gone there is no reference soldier any more, and so nothing left that
    // limits the next pick to one type.
    EXPECT_FALSE(up->soldierData.has_value());
    EXPECT_FALSE(Child(up, list + "0")->GetComponent<game::UIListItem_Soldier>()->IsChecked());
    Press(up, list + "1");  // a driver may be picked now
    EXPECT_EQ(up->soldierData->dataId, driver);
    Press(up, list + "1/check");  // and out by its mark
    EXPECT_FALSE(up->soldierData.has_value());
    Press(up, list + "2");
    EXPECT_EQ(up->soldierData->dataId, legend);
    // No row exists above Legend. This is the check that speaks for the top grade, since with one
    // of three slots filled the button below is hidden anyway.
    EXPECT_EQ(up->nextGradeSoldierData, nullptr);
    EXPECT_FALSE(Shown(up->btn_Upgrade.Get()));
    (void)gunner;
}

// -------------------------------------------------------------------------- bad input

TEST_F(CrewTest, SoldiersTheTablesDoNotKnowAreLeftOutLoudlyAndKept) {
    engine::LogCapture log;
    const int unknown = Add(999, SoldierGrade::Normal);
    const int pastTop = Add(101, SoldierGrade::Normal);
    // Written afterwards as a plain number, because creating a soldier takes the enum, which has
    // no such grade to pass.
    ud()->GetSoldierData(pastTop)->soldierGrade = 9;
    const int fine = Add(401, SoldierGrade::Normal);
    ud()->EquipSoldier(fine);
    // A slot record naming the unknown soldier directly (no table row gives it a type).
    ud()->soldierSlotData.SoldierSlotDatas.front().equipId = unknown;
    game::CrewScreen::RecomputeCrewStats();
    // The sum goes by what the slot names. The medic was equipped a moment ago, but no slot points
    // to him now, so his share is gone.
    EXPECT_FLOAT_EQ(Bonus(SoldierAbilityType::Recovery), 0) << "the slot now names the unknown soldier";

    game::UIPopup_Tank::SetActive(true);
    Run(0.05f);
    EXPECT_TRUE(game::UIPopup_Tank::GetActive());
    // Id, level and grade again: the first soldier fails on its id, the second on its grade only.
    EXPECT_TRUE(log.Contains("soldierTableData null : 999, 1, 1"));
    EXPECT_TRUE(log.Contains("soldierTableData null : 101, 1, 9"));

    game::UIPopup_SoliderInfo* info = OpenInfo(pastTop);
    ASSERT_NE(info, nullptr);
    // The popup still opens for an owned soldier without a row; it just has no table data to show.
    EXPECT_EQ(info->soldierTableData, nullptr);
    game::UIPopup_SoliderInfo::SetActive(false);
    game::UIPopup_SoldierUpgrade::SetActive(true);
    Run(0.05f);
    game::UIPopup_SoldierUpgrade* up = game::UIPopup_SoldierUpgrade::GetInst();
    ASSERT_NE(up, nullptr);
    // Positions 0 and 1 are the first two soldiers added. Pressing them must neither crash the
    // screen nor make a merge possible.
    Press(up, "List/Viewport/Content/UIListItem_Soldier_0");  // the unknown one
    Press(up, "List/Viewport/Content/UIListItem_Soldier_1");  // the grade past the table
    EXPECT_FALSE(Shown(up->btn_Upgrade.Get()));
    Run(0.3f);
    EXPECT_EQ(ud()->soldierData.SoldierDatas.size(), 3u) << "every saved soldier is kept";
}

}  // namespace
}  // namespace worldtest

namespace worldtest {
namespace {

// The autopilot serves the crew quest through the screens: tank button, the soldier's
// card, the equip button; then it closes the screens and plays on.
TEST_F(CrewTest, TheAutopilotPutsTheNewSoldierInTheTankWhenTheQuestAsks) {
    UserDataManager* m = ud();
    // Quests 1 to 8 of the stage are marked as done, so that the current quest is the one that
    // asks for the crew.
    for (int id = 1; id <= 8; ++id) {
        game::QuestCompleteData* q = m->GetQuestCompleteData(1, id);
        if (!q) {
            // The push can move the list's storage, so the pointer is taken from back() afterwards
            // and is not kept beyond this round.
            m->questData.QuestCompleteDatas.push_back({});
            q = &m->questData.QuestCompleteDatas.back();
            q->stage = 1;
            q->id = id;
        }
        q->isStart = q->isComplete = q->isGetReward = true;
    }
    const game::QuestData* quest = stage()->CurrentQuest();
    ASSERT_NE(quest, nullptr);
    // A precondition of the test: should the quest table be reordered, it stops here instead of
    // waiting in vain for the pilot.
    ASSERT_EQ(quest->QuestGoalType, game::QuestGoalType::TutoSoldierBox);
    Add(101, SoldierGrade::Normal);
    m->SetTutorial(game::TutorialType::SoldierEquip);
    game::UIPlay* hud = game::UIPlay::instance();
    // The test starts in the middle of the quest line, so the HUD is switched by hand to the
    // unlocked tank button that the pilot goes through.
    hud->btn_TankLock.Get()->SetActive(false);
    hud->btn_TankUnLock.Get()->SetActive(true);

    // The pilot is an ordinary component in the scene and acts only while RunUntil steps the game.
    auto* pilot = game_->scene().CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
    ASSERT_TRUE(RunUntil([&] { return pilot->summary().soldiersEquipped == 1; }, 30.f));
    EXPECT_EQ(pilot->summary().soldiersOwned, 1);
    const game::QuestCompleteData* q9 = m->GetQuestCompleteData(1, quest->Id);
    ASSERT_NE(q9, nullptr);
    EXPECT_TRUE(q9->isComplete) << "equipping reports to the quest";
    // The wait above ends as soon as the soldier is equipped, when the screens can still be open,
    // so closing them gets its own 10 s.
    EXPECT_TRUE(RunUntil([&] {
        return !game::UIPopup_Tank::GetActive() && !game::UIPopup_SoliderInfo::GetActive();
    }, 10.f)) << "the screens are closed again";
    EXPECT_NE(pilot->SummaryJson().find("\"soldiersEquipped\":1"), std::string::npos);
}

}  // namespace
}  // namespace worldtest
