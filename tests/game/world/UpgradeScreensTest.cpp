// The factory and radar screens on the shipped stage 1: the rows' prices and stat changes
// per level, one purchase per fill, the experience bar across a level boundary, building
// both, and the radar levels with their reveal.
#include "ScreenProbe.h"
#include "WorldFixture.h"

#include "engine/physics/Collider.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/play/Player.h"
#include "game/play/PlayerInfo.h"
#include "game/progression/UIListItem_Factory.h"
#include "game/progression/UIPopup_Factory.h"
#include "game/progression/UIPopup_Radar.h"
#include "game/save/UserDataManager.h"
#include "game/services/Analytics.h"
#include "game/stage/StageManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageGroup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/tween/RollingSlider.h"

#include <string>

namespace worldtest {
namespace {

using game::FactoryUpgradeType;
using game::UserDataManager;

// Builds the path of an upgrade's row below the popup's root. The row objects carry the enum's
// name as their suffix, so Hp gives factory/Grid/UIListItem_Factory_Hp, and renaming either an
// enumerator or a row object breaks every lookup made through here.
std::string RowPath(FactoryUpgradeType t) { return "factory/Grid/UIListItem_Factory_" + std::string(engine::EnumName(t)); }

// Fixture shared by the factory and radar tests. Both open helpers activate the screen, let 0.05 s
// of game time pass and only then fetch the instance; the result can be null, so callers assert on
// it before use.
class UpgradeScreensTest : public WorldTest {
protected:
    UserDataManager* ud() const { return UserDataManager::instance(); }
    // With `built` true the factory is recorded as built first, so the popup opens on its upgrade
    // rows. Passing false leaves the record alone, which is how the building test reaches the
    // build panel.
    game::UIPopup_Factory* OpenFactory(bool built = true) {
        if (built) ud()->SetBuildingData(game::BuildType::Factory);
        game::UIPopup_Factory::SetActive(true);
        Run(0.05f);
        return game::UIPopup_Factory::GetInst();
    }
    // Unlike OpenFactory, this records no building. A test that wants the upgrade panel has to set
    // the Radar building itself or press the build button first.
    game::UIPopup_Radar* OpenRadar() {
        game::UIPopup_Radar::SetActive(true);
        Run(0.05f);
        return game::UIPopup_Radar::GetInst();
    }
    // Raises a level one upgrade at a time and never lowers it: from 0 to 10 makes ten calls, and
    // a level already at or above the target makes none. Cases that share an upgrade type must
    // therefore be listed in rising level order.
    void SetLevel(FactoryUpgradeType t, int level) {
        for (int i = ud()->GetFactoryDataLevel(t); i < level; ++i) ud()->SetFactoryUpgrade(t);
    }
    // A missing joystick counts as hidden. Only the object's own active flag is read, not that of
    // its parents.
    bool JoystickShown() const {
        engine::ui::Joystick* j = game::UIPlay::instance()->Joystick();
        return j && j->gameObject()->activeSelf();
    }
};

// ------------------------------------------------------------------------------ factory

TEST_F(UpgradeScreensTest, FactoryRowsShowValuePriceAndNextStepPerLevel) {
    // One row's state and the texts expected for it. `gold` is the balance when the popup opens,
    // and `canBuy` also picks which of the two buttons carries the price.
    struct Case {
        FactoryUpgradeType type;
        int level;
        int gold;
        const char* current;
        const char* next;   // empty: the next step is hidden
        const char* price;  // on the shown button
        bool canBuy;
    };
    // Levels carry over from case to case, so Hp at 0 stands before Hp at 10. The values follow
    // from a base and a step: Hp is 100 + 10 * 15 = 250 at level 10, and FireSpeed is 1 - 2 * 0.03
    // = 0.94 at level 2. The last case has plenty of gold, so its refusal can only come from the
    // level.
    const Case cases[] = {
        {FactoryUpgradeType::Hp, 0, 25, "100", "+15", "25", true},
        {FactoryUpgradeType::Damage, 1, 29, "11.5", "+1.5", "30", false},  // a gold short
        {FactoryUpgradeType::FireSpeed, 2, 500, "0.94", "-0.03", "40", true},
        {FactoryUpgradeType::Cargo, 1, 500, "25", "+5", "30", true},
        {FactoryUpgradeType::Hp, 10, 5000, "250", "", "Max", false},  // the top level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.type)) + " level " + std::to_string(c.level));
        // Level and gold are set before the popup opens, so that the rows are filled from this
        // case's values.
        SetLevel(c.type, c.level);
        ud()->userData.gold = c.gold;
        game::UIPopup_Factory* popup = OpenFactory();
        ASSERT_NE(popup, nullptr);
        const std::string row = RowPath(c.type);
        EXPECT_EQ(TextOf(popup, row + "/text_Desc"), std::string(engine::EnumName(c.type)));
        EXPECT_EQ(TextOf(popup, row + "/Level/text_Level"), std::to_string(c.level));
        EXPECT_EQ(TextOf(popup, row + "/text_CurrentAbility"), c.current);
        EXPECT_EQ(Shown(Child(popup, row + "/text_NextAddAbility")), *c.next != 0);
        if (*c.next) {
            EXPECT_EQ(TextOf(popup, row + "/text_NextAddAbility"), c.next);
        }
        EXPECT_EQ(Shown(Child(popup, row + "/btn_Upgrade")), c.canBuy);
        EXPECT_EQ(Shown(Child(popup, row + "/btn_Upgrade_Dis")), !c.canBuy);
        // Each button has a price text of its own, under a different name, so the path must follow
        // the button that is shown.
        const std::string price = c.canBuy ? row + "/btn_Upgrade/text_UpgradePrice" : row + "/btn_Upgrade_Dis/text_UpgradePrice_Dis";
        EXPECT_EQ(TextOf(popup, price), c.price);
        // Closing the popup makes the next case open it afresh with its own level and gold.
        game::UIPopup_Factory::SetActive(false);
        Run(0.05f);
    }
}

TEST_F(UpgradeScreensTest, SoldierBonusesShowInTheRowsAndSpeedIsRoundedToTwoPlaces) {
    // Taken by reference, so the bonuses land in the stage itself, and they are written before the
    // popup reads them. The attack speed bonus is subtracted, 1 - 0.1 = 0.9, while the others are
    // added: 5 + 0.333 shows as 5.33 and 100 + 12 as 112.
    auto& bonus = stage()->soldierAbilityInfo;
    bonus[game::SoldierAbilityType::AttackSpeed] = 0.1f;  // a gunner: a shorter fire interval
    bonus[game::SoldierAbilityType::Speed] = 0.333f;
    bonus[game::SoldierAbilityType::Hp] = 12;
    game::UIPopup_Factory* popup = OpenFactory();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup, RowPath(FactoryUpgradeType::FireSpeed) + "/text_CurrentAbility"), "0.9");
    EXPECT_EQ(TextOf(popup, RowPath(FactoryUpgradeType::Speed) + "/text_CurrentAbility"), "5.33");
    EXPECT_EQ(TextOf(popup, RowPath(FactoryUpgradeType::Hp) + "/text_CurrentAbility"), "112");
    // The formatter is also called directly, to check the rounding without a popup or a bonus.
    EXPECT_EQ(game::UIListItem_Factory::CurrentAbilityText(FactoryUpgradeType::Speed, 3.333f, 0), "3.33");
}

TEST_F(UpgradeScreensTest, AnUpgradeBuysOneLevelPerFillAndTheTankTakesIt) {
    ud()->userData.gold = 1000;
    game::UIPopup_Factory* popup = OpenFactory();
    ASSERT_NE(popup, nullptr);
    const std::string row = RowPath(FactoryUpgradeType::Damage);
    // No game time passes between the two presses, so the second meets a row that has already sold
    // its level. One purchase costs 25 of the 1000 gold and gives 8 experience; a second one would
    // show up as level 2, less gold and 16 experience.
    Press(popup, row + "/btn_Upgrade");
    Press(popup, row + "/btn_Upgrade");  // before the rows are filled again: ignored
    EXPECT_EQ(ud()->GetFactoryDataLevel(FactoryUpgradeType::Damage), 1);
    EXPECT_EQ(ud()->Gold(), 975);
    EXPECT_EQ(ud()->tankData.exp, 8);
    EXPECT_FALSE(stage()->isFirstUpgrade);

    // The refill of the rows and the change to the tank come a moment after the press, so both are
    // checked only after this wait. Damage goes from 10 to 10 + 1.5 = 11.5.
    Run(0.1f);
    EXPECT_EQ(TextOf(popup, row + "/Level/text_Level"), "1");
    EXPECT_EQ(TextOf(popup, row + "/btn_Upgrade/text_UpgradePrice"), "30");
    EXPECT_FLOAT_EQ(player()->playerInfo->abilityInfo.damage, 11.5f);
    Press(popup, row + "/btn_Upgrade");  // a fresh fill takes the next press
    EXPECT_EQ(ud()->GetFactoryDataLevel(FactoryUpgradeType::Damage), 2);
}

// Only the stage's first upgrade is reported, whichever row it was bought in.
TEST_F(UpgradeScreensTest, OnlyTheFirstUpgradeOfAStageIsReported) {
    ud()->userData.gold = 1000;
    game::UIPopup_Factory* popup = OpenFactory();
    ASSERT_NE(popup, nullptr);
    // Cleared once the popup is open, so that only what the purchases report is left to read.
    game::Analytics::Memory().Clear();
    Press(popup, RowPath(FactoryUpgradeType::Cargo) + "/btn_Upgrade");
    Run(0.1f);
    Press(popup, RowPath(FactoryUpgradeType::Hp) + "/btn_Upgrade");
    Run(0.1f);
    // Proves that the second purchase really happened; without it, a failed press would look the
    // same as an upgrade that went unreported.
    ASSERT_EQ(ud()->GetFactoryDataLevel(FactoryUpgradeType::Hp), 1);
    std::vector<std::string> upgrades;
    // Keeps the events whose name begins with the prefix and flattens each to its kind, its name
    // and the value of its first parameter, if it has one.
    for (const auto& e : game::Analytics::Memory().Events())
        if (e.name.rfind("FactoryUpgradeType", 0) == 0)
            upgrades.push_back(e.kind + " " + e.name + (e.params.empty() ? "" : " " + e.params.begin()->second));
    const std::string stageNo = std::to_string(game::StageManager::instance()->currentStageNo);
    // One purchase makes two entries: the design event holds stage and row in its name, the
    // publisher event holds them in a parameter. Hp must appear in neither.
    EXPECT_EQ(upgrades, (std::vector<std::string>{"design FactoryUpgradeType:" + stageNo + "_Cargo",
                                                  "publisher FactoryUpgradeType " + stageNo + "_Cargo"}));
}

TEST_F(UpgradeScreensTest, AnUpgradeClosedWithinTheDelayStillChangesTheTank) {
    ud()->userData.gold = 1000;
    game::UIPopup_Factory* popup = OpenFactory();
    ASSERT_NE(popup, nullptr);
    // Both presses fall before any game time passes, so the popup closes while the change to the
    // tank is still pending. Max hp must still reach 100 + 15 = 115.
    Press(popup, RowPath(FactoryUpgradeType::Hp) + "/btn_Upgrade");
    Press(popup, "btn_Close");
    Run(0.1f);
    EXPECT_FALSE(game::UIPopup_Factory::GetActive());
    EXPECT_FLOAT_EQ(player()->playerInfo->abilityInfo.maxHp, 115.f);
}

TEST_F(UpgradeScreensTest, TheDisabledButtonSaysNotEnoughGoldAndChangesNothing) {
    ud()->userData.gold = 3;
    game::UIPopup_Factory* popup = OpenFactory();
    ASSERT_NE(popup, nullptr);
    // The greyed button still takes presses, but answers with the notice instead of a sale. The
    // notice is looked up in the scene, not under the popup.
    Press(popup, RowPath(FactoryUpgradeType::Speed) + "/btn_Upgrade_Dis");
    Run(0.1f);
    EXPECT_EQ(ud()->GetFactoryDataLevel(FactoryUpgradeType::Speed), 0);
    EXPECT_EQ(ud()->Gold(), 3);
    engine::GameObject* notice = engine::Scene::Current()->Find("GoldNotEnough");
    EXPECT_TRUE(Shown(notice));
}

TEST_F(UpgradeScreensTest, ExperienceOverALevelRollsToTheOldTopThenSwitchesLevelAndModel) {
    ud()->tankData.exp = 35;  // level 1 holds 0..39
    ud()->SaveTankData();
    ud()->userData.gold = 1000;
    game::UIPopup_Factory* popup = OpenFactory();
    ASSERT_NE(popup, nullptr);
    engine::ui::Slider* bar = popup->slider_Exp.Get();
    ASSERT_NE(bar, nullptr);
    // Kept to compare with the model on show after the level change, which must be a different
    // object.
    engine::GameObject* firstModel = popup->tank.Get();
    ASSERT_NE(firstModel, nullptr);
    EXPECT_EQ(firstModel->layer(), game::UIManager::NameToLayer("UI"));
    EXPECT_EQ(firstModel->GetComponentInChildren<engine::Collider>(true), nullptr) << "a model on show takes no hits";

    Press(popup, RowPath(FactoryUpgradeType::Hp) + "/btn_Upgrade");  // +8 exp: 43, level 2
    Run(0.2f);
    EXPECT_FLOAT_EQ(bar->maxValue, 39.f) << "first the old level's bar";
    EXPECT_EQ(TextOf(popup, "factory/TankView/text_Level"), "1");
    EXPECT_FALSE(Shown(popup->levelUpEffect.Get()));

    // The wait is taken from the slider's own duration, so the test follows if the roll is made
    // longer or shorter. By then the bar has switched to level 2's range, 40 to 119.
    Run(popup->rollingSlider->DurinTime() + 0.1f);
    EXPECT_EQ(TextOf(popup, "factory/TankView/text_Level"), "2");
    EXPECT_FLOAT_EQ(bar->minValue, 40.f);
    EXPECT_FLOAT_EQ(bar->maxValue, 119.f);
    EXPECT_TRUE(Shown(popup->levelUpEffect.Get()));
    EXPECT_NE(popup->tank.Get(), firstModel) << "the level's own model";
    EXPECT_EQ(popup->tankLevel, 2);
    // The bar needs more time to roll on from 40 to the real total of 35 + 8 = 43, hence also the
    // tolerance below.
    Run(2.f);
    EXPECT_EQ(player()->TankLevel(), 2);
    EXPECT_NEAR(bar->value(), 43.f, 0.5f);
}

TEST_F(UpgradeScreensTest, ClosingDuringTheLevelUpRollStillLevelsTheTank) {
    ud()->tankData.exp = 35;
    ud()->userData.gold = 1000;
    game::UIPopup_Factory* popup = OpenFactory();
    ASSERT_NE(popup, nullptr);
    // The same 35 + 8 = 43 crossing as in the test above, but the popup is closed 0.1 s into the
    // roll. The tank's level must not depend on the bar finishing its animation.
    Press(popup, RowPath(FactoryUpgradeType::Hp) + "/btn_Upgrade");
    Run(0.1f);
    Press(popup, "btn_Close");
    Run(2.f);
    EXPECT_EQ(player()->TankLevel(), 2);
}

TEST_F(UpgradeScreensTest, BuildingTheFactoryNeedsItsOilPrice) {
    game::UIPopup_Factory* popup = OpenFactory(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(Child(popup, "build")));
    EXPECT_FALSE(Shown(Child(popup, "factory")));
    EXPECT_EQ(TextOf(popup, "build/text_BuildPriceRow/text_BuildPrice"), "15");

    // One oil short of the price of 15: the press must take nothing and leave the build panel up.
    ud()->userData.oil = 14;
    Press(popup, "build/btn_Build");
    EXPECT_FALSE(ud()->IsBuildingData("Factory"));
    EXPECT_EQ(ud()->Oil(), 14);
    EXPECT_TRUE(Shown(Child(popup, "build")));

    // Enough oil this time, and 20 - 15 = 5 remains. The building is recorded and paid for at the
    // press itself, before any game time passes.
    ud()->userData.oil = 20;
    Press(popup, "build/btn_Build");
    EXPECT_TRUE(ud()->IsBuildingData("Factory"));
    EXPECT_EQ(ud()->Oil(), 5);
    EXPECT_FALSE(Shown(Child(popup, "build")));
    EXPECT_FALSE(JoystickShown()) << "the stick waits for the construction to end";
}

// -------------------------------------------------------------------------------- radar

TEST_F(UpgradeScreensTest, RadarLevelsFromBuildingToTheTopOfTheTable) {
    ud()->userData.oil = 1000;
    game::UIPopup_Radar* popup = OpenRadar();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup, "build/text_BuildPriceRow/text_BuildPrice"), "20");
    // The press alone sets level 1, records the building and takes 20 oil. The second area opens
    // only with the BuildRadar call further down.
    Press(popup, "build/btn_Build");
    EXPECT_EQ(ud()->GetRadarData().level, 1) << "building is the first level";
    EXPECT_TRUE(ud()->IsBuildingData("Radar"));
    EXPECT_EQ(ud()->Oil(), 980);
    game::UIPopup_Radar::SetActive(false);  // the screen is left while the radar goes up
    Run(0.05f);
    game::UIPopup_Radar::BuildRadar();  // what the end of the construction does
    // Long enough for the whole reveal, so the camera is back at Stop and the joystick is shown
    // again.
    Run(5.f);
    EXPECT_TRUE(Group(2)->gameObject()->activeSelf()) << "level 1 opens the second area";
    EXPECT_EQ(game::CameraController::instance()->GetCameraType(), game::CameraType::Stop);
    EXPECT_TRUE(JoystickShown());
    popup = OpenRadar();
    ASSERT_NE(popup, nullptr);

    // Stage 1's table: level 2 and 3 cost 20 and 35, level 4 costs 50, nothing after.
    const struct { int level; const char* price; } steps[] = {{1, "20"}, {2, "35"}, {3, "50"}};
    // Read after the building was paid for, then tracked by hand through the steps: 980, 960, 925,
    // 875.
    int oil = ud()->Oil();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.level);
        ASSERT_TRUE(Shown(Child(popup, "radar")));
        EXPECT_EQ(TextOf(popup, "radar/text_Level"), std::to_string(s.level));
        EXPECT_EQ(TextOf(popup, "radar/btn_Upgrade/text_UpgradePriceRow/text_UpgradePrice"), s.price);
        Press(popup, "radar/btn_Upgrade");
        EXPECT_FALSE(Shown(Child(popup, "radar/btn_Upgrade"))) << "hidden while the reveal plays";
        EXPECT_EQ(ud()->GetRadarData().level, s.level + 1);
        oil -= std::stoi(s.price);
        EXPECT_EQ(ud()->Oil(), oil);
        // Lets the reveal end, so that the next step finds the upgrade panel and its button back
        // in place.
        Run(5.f);
    }
    EXPECT_EQ(TextOf(popup, "radar/text_Level"), "4");
    EXPECT_FALSE(Shown(Child(popup, "radar/btn_Upgrade")));
    EXPECT_TRUE(Shown(Child(popup, "radar/btn_Upgrade_Dis")));
    for (int g = 1; g <= 4; ++g) EXPECT_TRUE(Group(g)->gameObject()->activeSelf()) << "group " << g;
}

TEST_F(UpgradeScreensTest, TheRevealFramesTheAreaThenOpensItAndGivesBackTheControls) {
    // At radar level 1 the third area is still closed, so the upgrade to level 2 has something to
    // open. The reload comes first because the popup and camera are fetched from the stage it
    // builds.
    ReloadWithRadar(1);
    ud()->SetBuildingData(game::BuildType::Radar);
    ud()->userData.oil = 100;
    game::UIPopup_Radar* popup = OpenRadar();
    ASSERT_NE(popup, nullptr);
    game::CameraController* cam = game::CameraController::instance();
    Press(popup, "radar/btn_Upgrade");
    EXPECT_EQ(cam->GetCameraType(), game::CameraType::UpgradeRadar);
    EXPECT_FALSE(JoystickShown());
    Press(popup, "btn_Close");  // leaving the screen does not cut the reveal short

    // The waits add up from the press: at 3.3 s the area is closed, at 3.7 s it is open with the
    // camera still on it, at 4.2 s the camera is at Stop, and at 4.7 s the joystick returns. The
    // order matters: area, then camera, then controls.
    Run(3.3f);
    EXPECT_FALSE(Group(3)->gameObject()->activeSelf()) << "the area opens 3.5 s in";
    Run(0.4f);
    EXPECT_TRUE(Group(3)->gameObject()->activeSelf());
    EXPECT_EQ(cam->GetCameraType(), game::CameraType::UpgradeRadar);
    Run(0.5f);
    EXPECT_EQ(cam->GetCameraType(), game::CameraType::Stop);
    EXPECT_FALSE(JoystickShown());
    Run(0.5f);
    EXPECT_TRUE(JoystickShown());
}

TEST_F(UpgradeScreensTest, ARadarLevelPastTheTableIsLoggedAndCannotBeUpgraded) {
    ud()->SetBuildingData(game::BuildType::Radar);
    // Written straight into the saved data, since upgrading through the screen stops at the
    // table's end.
    ud()->radarData.level = 9;  // stage 1's table ends at 4
    // The capture has to exist before the popup opens, because the message is logged during the
    // opening.
    engine::LogCapture log;
    game::UIPopup_Radar* popup = OpenRadar();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("radarUpgradeData null !!! : stage 1 level 9"));
    EXPECT_FALSE(Shown(Child(popup, "radar/btn_Upgrade")));
    EXPECT_TRUE(Shown(Child(popup, "radar/btn_Upgrade_Dis")));
    Press(popup, "radar/btn_Upgrade_Dis");
    EXPECT_EQ(ud()->GetRadarData().level, 9);
}

}  // namespace
}  // namespace worldtest
