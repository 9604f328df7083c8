// The timed tank abilities: the list on the play screen and its items, each starting its
// ability on the player's tank and ending it after the row's time.
#include "HudFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIListItem_Ability.h"
#include "game/ui/UI_TankAbilityInfo.h"

using namespace game;

namespace playtest {
namespace {

// Builds a table row by hand with only the fields an ability item needs. AddAbility takes a
// pointer to the row, so the tests keep each row in a local that lives until the end of the test.
DropItemBoxTableData Row(int id, TankAbilityType type, float value, float time) {
    DropItemBoxTableData d;
    d.Id = id;
    d.TankAbilityType = type;
    d.TankAbilityValue = value;
    d.AbilityTime = time;
    d.AbilityImage = "Buff_Damage";
    return d;
}

// Gives the player's tank a stand-alone buff object and fetches the ability list. The tests follow
// an ability in three places: the value on the player, the item in the list and the buff's active
// state.
class HudAbilityList : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        buff_ = scene_->CreateGameObject("Buff", player_->transform());
        // With the player pointing at this object, its active state tells the tests when the last
        // ability has ended.
        player_->buffEffect.Reset(buff_);
        list_ = UI_TankAbilityInfo::Inst();
        ASSERT_NE(list_, nullptr);
        Run(kFrame);
    }
    // The sum over the running abilities of that type, and 0 when none is running.
    float Item(TankAbilityType t) { return player_->itemAbilityInfos[t]; }
    bool Caption() const { return list_->text && list_->text->activeSelf(); }

    engine::GameObject* buff_ = nullptr;
    UI_TankAbilityInfo* list_ = nullptr;
};

TEST_F(HudAbilityList, IsASingleInstanceOnThePlayScreen) {
    EXPECT_EQ(list_->transform()->parent(), hud_->transform());
    EXPECT_EQ(list_->gameObject()->name(), "UI_TankAbilityInfo");
    EXPECT_FALSE(Caption()) << "hidden until an ability runs";
    // Starting play must keep the same list object and not make a second one.
    hud_->StartPlay();
    EXPECT_EQ(UI_TankAbilityInfo::Inst(), list_);
}

TEST_F(HudAbilityList, AbilityAddsAtOnceAndEndsAfterItsTime) {
    // The three times differ, so the abilities end one by one: the first damage row at 1.0 s, the
    // second at 1.5 s and speed at 2.0 s. That is not the order they are added in, so the list
    // must remove items from its middle too.
    const DropItemBoxTableData damage = Row(1, TankAbilityType::Damage, 4, 1.0f);
    const DropItemBoxTableData speed = Row(2, TankAbilityType::Speed, 1.5f, 2.0f);
    const DropItemBoxTableData damage2 = Row(3, TankAbilityType::Damage, 2, 1.5f);
    // The buff is switched on by hand, because the test only looks at how it goes off.
    buff_->SetActive(true);
    list_->AddAbility(&damage);
    list_->AddAbility(&speed);
    list_->AddAbility(&damage2);
    // Abilities of the same type add up: 4 + 2 = 6.
    EXPECT_FLOAT_EQ(Item(TankAbilityType::Damage), 6);
    EXPECT_FLOAT_EQ(Item(TankAbilityType::Speed), 1.5f);
    EXPECT_EQ(list_->uIListItem_AbilityList.size(), 3u);
    EXPECT_TRUE(Caption());
    // A plain pointer to an item that destroys itself when its second is over, so it may be read
    // only in the checks before that.
    UIListItem_Ability* first = list_->uIListItem_AbilityList[0].Get();
    ASSERT_TRUE(first && first->image_Ability && first->text_Time);
    EXPECT_EQ(first->image_Ability->spritePath(), UIListItem_Ability::IconPath("Buff_Damage"));
    EXPECT_NE(first->image_Ability->sprite(), nullptr) << "the row's icon exists";

    Run(0.5f);
    // Half of the 1.0 s is gone, so half of the image is left. The tolerance covers the size of a
    // frame step. The text still reads 1 with about half a second to go.
    EXPECT_NEAR(first->image_Ability->fillAmount, 0.5f, 0.05f) << "drains with the time";
    EXPECT_EQ(first->text_Time->text, "1");
    // 1.05 s in total. Ending an ability takes back only its own value, 6 - 4 = 2, and leaves the
    // other damage ability running.
    Run(0.55f);
    EXPECT_FLOAT_EQ(Item(TankAbilityType::Damage), 2) << "the first damage ability ended";
    EXPECT_EQ(list_->uIListItem_AbilityList.size(), 2u);
    // 1.55 s in total, past the second damage row; only speed is left.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Item(TankAbilityType::Damage), 0);
    EXPECT_FLOAT_EQ(Item(TankAbilityType::Speed), 1.5f);
    EXPECT_TRUE(buff_->activeSelf()) << "one ability still runs";
    EXPECT_TRUE(Caption());
    // 2.05 s in total, past the last row.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Item(TankAbilityType::Speed), 0);
    EXPECT_TRUE(list_->uIListItem_AbilityList.empty());
    EXPECT_FALSE(buff_->activeSelf()) << "the last one switches the buff off";
    EXPECT_FALSE(Caption());
    // The list is emptied when an ability ends, but the item's object leaves the grid only with
    // the end of a frame, so the children are counted one frame later.
    Run(kFrame);
    EXPECT_EQ(list_->grid->transform()->childCount(), 0u) << "the items destroyed themselves";
}

TEST_F(HudAbilityList, RowsWithoutAnAbilityLeaveNoItem) {
    // The time of 5 s is there so that only the missing type can be the reason for refusing the
    // row.
    const DropItemBoxTableData none = Row(4, TankAbilityType::None, 0, 5);
    buff_->SetActive(true);
    // A null row has to be accepted by AddAbility and treated like a row of type None.
    for (const DropItemBoxTableData* d : {&none, static_cast<const DropItemBoxTableData*>(nullptr)}) {
        list_->AddAbility(d);
        EXPECT_TRUE(list_->uIListItem_AbilityList.empty());
        EXPECT_FALSE(Caption());
    }
    Run(kFrame);
    EXPECT_EQ(list_->grid->transform()->childCount(), 0u);
    for (TankAbilityType t : {TankAbilityType::Damage, TankAbilityType::Speed}) EXPECT_FLOAT_EQ(Item(t), 0);
}

TEST_F(HudAbilityList, ResetDropsEveryItemAndTheBuff) {
    const DropItemBoxTableData hp = Row(5, TankAbilityType::Hp, 50, 10);
    const DropItemBoxTableData speed = Row(6, TankAbilityType::Speed, 1.5f, 10);
    list_->AddAbility(&hp);
    list_->AddAbility(&speed);
    buff_->SetActive(true);
    // The player's reset of its abilities clears the list through it.
    player_->ResetAllAbilityInfo();
    EXPECT_TRUE(list_->uIListItem_AbilityList.empty());
    EXPECT_FALSE(buff_->activeSelf());
    EXPECT_FALSE(Caption());
    // Longer than both rows' 10 s. An item that survived the reset would take its value back a
    // second time here and leave -50 or -1.5 instead of 0.
    Run(12);
    for (TankAbilityType t : {TankAbilityType::Hp, TankAbilityType::Speed})
        EXPECT_FLOAT_EQ(Item(t), 0) << "no ability ends twice after a reset";
    EXPECT_EQ(list_->grid->transform()->childCount(), 0u);
}

TEST_F(HudAbilityList, ReviewOpenerShowsTwoShippedAbilities) {
    bool loaded = false;
    TableDataManager::instance()->LoadGameTable([&] { loaded = true; });
    // The flag is checked straight after the call, so LoadGameTable has to run its callback before
    // it returns.
    ASSERT_TRUE(loaded);
    // The list is closed first, so that the two items found later are the opener's doing.
    UI_TankAbilityInfo::SetActive(false);
    Run(kFrame);
    ASSERT_TRUE(PopupDirectory::Has("UI_TankAbilityInfo"));
    ASSERT_TRUE(PopupDirectory::Open("UI_TankAbilityInfo"));
    // The list is fetched again instead of using list_, because after the closing above nothing
    // guarantees that the old pointer still names the list on screen.
    UI_TankAbilityInfo* list = UI_TankAbilityInfo::GetInst();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->uIListItem_AbilityList.size(), 2u);
    EXPECT_NE(list->uIListItem_AbilityList[0]->tankAbilityType, list->uIListItem_AbilityList[1]->tankAbilityType);
    for (auto& item : list->uIListItem_AbilityList) EXPECT_NE(item->image_Ability->sprite(), nullptr);
}

}  // namespace
}  // namespace playtest
