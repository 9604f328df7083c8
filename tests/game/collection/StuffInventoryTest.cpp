// The collection of stage items: an item's faces for its state against the reference
// stage, what a tap announces, a row's refresh, and how opening orders and drops the rows.
#include "CollectionFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/UIPopup_StuffInventory.h"
#include "game/collection/UI_ItemStageStuff.h"
#include "game/collection/UI_ItemStuffInfo.h"
#include "game/core/UIMessageProcess.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"

#include <string>
#include <vector>

using namespace game;

namespace collectiontest {
namespace {

// Writes straight into the two singletons that item refreshes read. The stage list is filled with
// empty references, so only its length means anything to a test.
void SetProgress(int playStage, int stageLoop, int stageCount) {
    UserDataManager* ud = UserDataManager::instance();
    ud->userData.playStage = playStage;
    ud->userData.stageLoop = stageLoop;
    StageManager::instance()->stageList.assign(stageCount, engine::TemplateRef{});
}

// The fields are filled by position, both in the case table and in the check against a live item,
// so their order must stay the same in all three places. The defaulted comparison lets one
// expectation cover all eight.
struct StuffFaces {
    bool isLock, selectable, image, bgLock, iconLock, bgClear, stateClear, bgUnlock;
    bool operator==(const StuffFaces&) const = default;
};
// Gives a failed comparison readable names. After "clear" come two digits, first the background
// and then the state face, so "clear 10" means only the background is shown.
std::ostream& operator<<(std::ostream& o, const StuffFaces& f) {
    return o << "lock " << f.isLock << " selectable " << f.selectable << " image " << f.image << " bgLock " << f.bgLock
             << " iconLock " << f.iconLock << " clear " << f.bgClear << f.stateClear << " bgUnlock " << f.bgUnlock;
}

// The number handed to MakeStuffInfo is the item's stage, and RefreshInfo compares it with a
// reference taken from the progress. Each case sets the progress first, since the refresh reads it
// at that moment.
TEST_F(CollectionTest, AStageItemShowsItsStateAgainstTheReferenceStage) {
    struct Case {
        const char* name;
        bool unlock, locked, ready, clear;
        int total, playStage, loop, stageCount;
        StuffFaces faces;
    };
    // In the unlocked rows a stage must lie strictly below the reference to count as passed.
    // Without a loop the reference is the stage being played: with playStage 2, stage 1 is open
    // and stage 2 still has its locked face. After a loop it is one past the last stage: with four
    // stages, stage 4 is open although playStage is 2, and stage 5 is not. The locked and cleared
    // rows ignore this comparison.
    const Case cases[] = {
        {"no state", false, false, false, false, 9, 2, 0, 4, {false, false, true, false, false, false, false, false}},
        {"locked", false, true, false, false, 1, 2, 0, 4, {true, false, false, true, true, false, false, false}},
        {"locked wins over cleared", false, true, false, true, 1, 2, 0, 4, {true, false, false, true, true, false, false, false}},
        {"cleared, even of a later stage", false, false, false, true, 9, 2, 0, 4, {false, true, true, false, false, true, true, false}},
        {"unlocked, stage passed", true, false, false, false, 1, 2, 0, 4, {false, true, true, false, false, false, false, false}},
        {"unlocked, stage being played", true, false, false, false, 2, 2, 0, 4, {true, true, true, false, false, false, false, true}},
        {"reward ready, stage ahead", false, false, true, false, 3, 2, 0, 4, {true, true, true, false, false, false, false, true}},
        {"after a loop: past the last stage", true, false, false, false, 4, 2, 1, 4, {false, true, true, false, false, false, false, false}},
        {"after a loop: one past the last", true, false, false, false, 5, 2, 1, 4, {true, true, true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgress(c.playStage, c.loop, c.stageCount);
        UI_ItemStuffInfo* s = MakeStuffInfo(nullptr, c.total);
        // These three start out true so that a false result proves RefreshInfo wrote it, and did
        // not merely leave a fresh item's default alone.
        s->isLock = true;
        s->selectable = true;
        s->State_Pass->SetActive(true);
        s->RefreshInfo(c.unlock, c.locked, c.ready, c.clear);
        EXPECT_EQ((StuffFaces{s->isLock, s->selectable, Shown(s->image.Get()), Shown(s->BG_Lock.Get()),
                              Shown(s->Icon_Lock.Get()), Shown(s->BG_Clear.Get()), Shown(s->State_Clear.Get()),
                              Shown(s->BG_Unlock.Get())}),
                  c.faces);
        EXPECT_FALSE(Shown(s->State_Pass.Get()));
        // Stays hidden even in the reward-ready case, which uses the unlocked background instead.
        EXPECT_FALSE(Shown(s->BG_Get.Get()));
    }
}

TEST_F(CollectionTest, AStageItemAnnouncesItselfOnlyWhenItCanBeChosen) {
    SetProgress(2, 0, 4);
    UI_ItemStuffInfo* s = MakeStuffInfo(nullptr, 3);
    // The arguments are the row's number, a second number passed through untouched, the item
    // number and the stage number. The message below carries them as param2, param3, param1 and
    // param4.
    s->SetInfo(4, 1, 42, 3);
    EXPECT_EQ(s->itemNo, 42);
    EXPECT_EQ(s->stageNo, 3);
    // The recorded messages live outside the test, so they are emptied before listening; otherwise
    // the size checks could count earlier ones.
    Heard().clear();
    UIMessageProcess::instance()->AddListener(&Hear);

    s->RefreshInfo(false, true, false, false);  // locked
    s->SelectItem();
    EXPECT_TRUE(Heard().empty());

    // Stage 3 against playStage 2 sets isLock but leaves selectable on. The announcement depends
    // on selectable alone, so an item with the locked face can still be chosen.
    s->RefreshInfo(true, false, false, false);  // unlocked, a stage ahead: locked face
    s->OnSelect();
    ASSERT_EQ(Heard().size(), 1u);
    const UIMessage m = Heard()[0];
    EXPECT_EQ(m.messageID, UIMessageDefine::SelectStuff);
    EXPECT_EQ(m.param1, 42);
    EXPECT_EQ(m.param2, 4);
    EXPECT_EQ(m.param3, 1);
    EXPECT_EQ(m.param4, 3);
}

// A row of stage items whose state the test sets: the shipped row clears its state on
// every refresh (nothing fills it yet), so the popup's ordering is shown with rows that keep one.
enum class RowState { None, Ready, Unlock, Lock, Clear };
// With None all four flags stay false, which is what makes the popup drop a row on opening.
class StateRow : public UI_ItemStageStuff {
public:
    RowState state = RowState::None;
    void RefreshInfo() override {
        // The base refresh has to come first because it clears the flags; anything set before it
        // would be lost.
        UI_ItemStageStuff::RefreshInfo();
        getRewardReady = state == RowState::Ready;
        unlock = state == RowState::Unlock;
        locked = state == RowState::Lock;
        clear = state == RowState::Clear;
        // The base refresh has also handed the cleared flags to the items, leaving them
        // unselectable. They are refreshed again with the kept flags, or choosing a row's first
        // item would announce nothing.
        for (const auto& item : items)
            if (UI_ItemStuffInfo* i = item.Get()) i->RefreshInfo(unlock, locked, getRewardReady, clear);
    }
};

// Builds a popup by hand with just the parts these tests need: the list, its rows and the get
// button. Tests add rows with Row() and then call Open(), which refreshes, sorts and filters them.
class Collection : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // Stage 9 is being played, so the items of rows 1 to 7 all belong to passed stages and the
        // unlocked ones are open.
        SetProgress(9, 0, 9);
        engine::GameObject* go = scene_->CreateGameObject("UIPopup_StuffInventory");
        popup_ = go->AddComponent<UIPopup_StuffInventory>();
        list_ = Face(go, "itemListPart");
        // Starts the list scrolled away from the top, so that finding it at (0, 0) later shows
        // that opening moved it.
        list_->AddComponent<engine::ui::RectTransform>()->anchoredPosition = engine::Vec2(0, -300);
        popup_->itemListPart.Reset(list_);
        popup_->button_Get.Reset(Face(go, "button_Get"));
    }
    // Adds a row with one item whose number is the row's number times ten plus one, so row 3 holds
    // item 31 of stage 3. The row is a child of the list object and also an entry of itemList;
    // opening has to keep the two in step.
    StateRow* Row(int invenNo, RowState state) {
        engine::GameObject* go = Face(list_, "Row_" + std::to_string(invenNo));
        auto* row = go->AddComponent<StateRow>();
        row->SetInfo(invenNo);
        row->state = state;
        UI_ItemStuffInfo* first = MakeStuffInfo(go, invenNo);
        first->SetInfo(invenNo, 1, invenNo * 10 + 1, invenNo);
        row->items.push_back(first);
        popup_->itemList.push_back(row);
        return row;
    }
    // Reads the popup's list as it stands, so a dropped row is simply absent from the result.
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const auto& r : popup_->itemList) order.push_back(r->GetInvenNo());
        return order;
    }
    UIPopup_StuffInventory* popup_ = nullptr;
    engine::GameObject* list_ = nullptr;
};

TEST_F(Collection, OpeningOrdersTheRowsByStateAndDropsRowsWithoutOne) {
    Row(1, RowState::Lock);
    Row(2, RowState::None);
    Row(3, RowState::Ready);
    Row(4, RowState::Clear);
    Row(5, RowState::Unlock);
    Row(6, RowState::Ready);
    Row(7, RowState::Unlock);
    popup_->Open();
    // Ready rows come first (3, 6), then unlocked (5, 7), locked (1) and cleared (4). Rows of
    // equal state keep the order they were added in, and row 2 has no state and is gone.
    EXPECT_EQ(Order(), (std::vector<int>{3, 6, 5, 7, 1, 4}));
    // The sibling order must match the list order too, since the layout follows the children. Row
    // 2 was created second, yet it may not hold a place ahead of a kept row.
    for (size_t i = 0; i < popup_->itemList.size(); ++i)
        EXPECT_EQ(popup_->itemList[i]->transform()->GetSiblingIndex(), static_cast<int>(i));
    // Hidden although the chosen row has a reward ready.
    EXPECT_FALSE(Shown(popup_->button_Get.Get()));
    EXPECT_EQ(list_->GetComponent<engine::ui::RectTransform>()->anchoredPosition, engine::Vec2(0, 0));
    // The first row's first item was chosen, through the bus.
    EXPECT_EQ(popup_->currentSelectStuffNo, 31);
    EXPECT_EQ(popup_->currentSelectStageNo, 3);
    EXPECT_EQ(popup_->selectItem.Get(), popup_->itemList[0].Get());
}

TEST_F(Collection, OpeningWithNoRowInAnyStateChoosesNothing) {
    Row(1, RowState::None);
    Row(2, RowState::None);
    // A marker no row uses. Finding it unchanged shows that opening neither chose an item nor
    // reset the number.
    popup_->currentSelectStuffNo = 77;
    popup_->Open();
    EXPECT_TRUE(popup_->itemList.empty());
    EXPECT_EQ(popup_->currentSelectStuffNo, 77);
    EXPECT_FALSE(popup_->selectItem);
    EXPECT_EQ(list_->GetComponent<engine::ui::RectTransform>()->anchoredPosition, engine::Vec2(0, 0));
    popup_->OnSelectItem();  // and choosing from the empty list later is harmless too
    popup_->Open();
    EXPECT_TRUE(popup_->itemList.empty());
}

// Open() is not called here, so the popup has to be listening to the bus from the moment its
// component is added.
TEST_F(Collection, ASelectionFromTheBusIsStoredWithItsRow) {
    Row(1, RowState::Unlock);
    StateRow* second = Row(2, RowState::Unlock);
    struct Case {
        int item, inven, stage;
        StateRow* row;
    };
    // The first case names row 2 and finds it; its stage 5 comes from the message, not from the
    // row, whose own stage is 2. The second names row 8, which does not exist: the numbers are
    // stored all the same, and the row found before is replaced by an empty handle.
    for (const Case& c : {Case{21, 2, 5, second}, Case{99, 8, 6, nullptr}}) {
        UIMessage m;
        m.messageID = UIMessageDefine::SelectStuff;
        m.param1 = c.item;
        m.param2 = c.inven;
        m.param4 = c.stage;
        UIMessageProcess::instance()->ProcessMessage(m);
        EXPECT_EQ(popup_->currentSelectStuffNo, c.item);
        EXPECT_EQ(popup_->currentSelectStageNo, c.stage);
        EXPECT_EQ(popup_->selectItem.Get(), c.row);
    }
    // A message with another ID must leave the selection alone, so the 99 from the last case stays
    // and the 5 is ignored.
    UIMessage other;
    other.messageID = UIMessageDefine::SelectCharacter;
    other.param1 = 5;
    UIMessageProcess::instance()->ProcessMessage(other);
    EXPECT_EQ(popup_->currentSelectStuffNo, 99);
}

TEST_F(Collection, ARowRefreshClearsItsStateFacesAndItsItems) {
    engine::GameObject* go = Face(list_, "Row");
    // Uses the plain row, not StateRow, because the clearing done by the base refresh is the thing
    // under test.
    auto* row = go->AddComponent<UI_ItemStageStuff>();
    for (auto* face : {&row->BG_Clear, &row->BG_Unlock, &row->BG_Get, &row->BG_Lock, &row->Button_Clear,
                       &row->Button_Unlock, &row->Button_Get, &row->Button_GetAds, &row->Button_Lock})
        face->Reset(Face(go, "face"));
    UI_ItemStuffInfo* item = MakeStuffInfo(go, 1);
    item->selectable = true;
    row->items.push_back(item);
    // Every flag starts true, so each false below is the work of the refresh.
    row->unlock = row->locked = row->pass = row->clear = row->getRewardReady = true;
    row->RefreshInfo();
    EXPECT_FALSE(row->GetRewardEnable() || row->IsUnlock() || row->IsLock() || row->IsRewardFinish() || row->pass);
    // True although all the flags have just been cleared.
    EXPECT_TRUE(row->GetAllStuff());
    for (auto* face : {&row->BG_Clear, &row->BG_Unlock, &row->BG_Get, &row->BG_Lock, &row->Button_Clear,
                       &row->Button_Unlock, &row->Button_Get, &row->Button_GetAds, &row->Button_Lock})
        EXPECT_FALSE(Shown(face->Get()));
    // The item was made selectable above. The row passes its cleared flags on, which puts the item
    // in the "no state" case: image shown, not selectable.
    EXPECT_FALSE(item->selectable);
    EXPECT_TRUE(Shown(item->image.Get()));
}

}  // namespace
}  // namespace collectiontest
