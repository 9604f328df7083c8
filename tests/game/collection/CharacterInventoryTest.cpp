// The wardrobe: the faces a character item shows for its state, what a tap announces, and
// how the popup keeps the chosen character when the bus brings a selection.
#include "CollectionFixture.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Transform.h"
#include "game/collection/UIPopup_Inventory.h"
#include "game/collection/UI_ItemInventoryCharacter.h"
#include "game/core/UIMessageProcess.h"

#include <vector>

using namespace game;

namespace collectiontest {
namespace {

// The four faces that depend on the item's state, held together so that one comparison covers them
// and a failure prints them all.
struct CharacterFaces {
    bool bgUnlock, buttonUnlock, bgLock, buttonLock;
    bool operator==(const CharacterFaces&) const = default;
};
// Flags print as digits: an unlocked item reads "unlock 11 lock 00".
std::ostream& operator<<(std::ostream& o, const CharacterFaces& f) {
    return o << "unlock " << f.bgUnlock << f.buttonUnlock << " lock " << f.bgLock << f.buttonLock;
}

TEST_F(CollectionTest, ACharacterItemShowsTheFacesOfItsState) {
    struct Case {
        const char* name;
        bool unlock, inven;
        CharacterFaces faces;
    };
    // Unlocked wins over owned, so the first two rows expect the same faces. Owning counts only
    // for a locked item, where it hides the lock faces too.
    const Case cases[] = {
        {"unlocked", true, false, {true, true, false, false}},
        {"unlocked and owned", true, true, {true, true, false, false}},
        {"locked but owned: the picture alone", false, true, {false, false, false, false}},
        {"locked", false, false, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_ItemInventoryCharacter* item = MakeCharacter(nullptr, 1, c.unlock, c.inven);
        // These three start opposite to what is expected below, so the checks pass only if
        // RefreshInfo really sets them.
        item->selectable = true;
        item->image->SetActive(false);
        item->outline_normal->SetActive(false);
        item->RefreshInfo();
        EXPECT_EQ((CharacterFaces{Shown(item->BG_Unlock.Get()), Shown(item->Button_Unlock.Get()),
                                  Shown(item->BG_Lock.Get()), Shown(item->Button_Lock.Get())}),
                  c.faces);
        EXPECT_FALSE(item->selectable);
        EXPECT_TRUE(Shown(item->image.Get()));
        EXPECT_TRUE(Shown(item->outline_normal.Get()));
        // MakeCharacter leaves these six shown, so RefreshInfo itself must have hidden them.
        for (auto* hidden : {&item->outline_Selected, &item->selectFrame, &item->BG_Selectable, &item->BG_Selected,
                             &item->Button_Selectable, &item->Button_Selected})
            EXPECT_FALSE(Shown(hidden->Get()));
    }
}

TEST_F(CollectionTest, ACharacterItemSetsItsNumberAndAnnouncesItsStateOnTap) {
    // Built with number 0, so the 7 read back can only come from SetInfo.
    UI_ItemInventoryCharacter* item = MakeCharacter(nullptr, 0, true, false);
    item->SetInfo(7);
    EXPECT_EQ(item->GetCharacterNo(), 7);
    // The grade faces also start shown; SetInfo has to hide them.
    for (auto* grade : {&item->Grade_Rare, &item->Grade_Epic, &item->Grade_Legend}) EXPECT_FALSE(Shown(grade->Get()));

    // The list is static and outlives a test, so messages from an earlier one are dropped first.
    Heard().clear();
    UIMessageProcess::instance()->AddListener(&Hear);
    struct Case {
        bool unlock, inven, selectable;
        int p2, p3, p4;
    };
    // After the number in param1, the message carries unlock, inven and selectable as 0 or 1 in
    // param2 to param4. An unlocked, unowned item that is not selectable gives 1, 0, 0.
    for (const Case& c : {Case{true, false, false, 1, 0, 0}, Case{false, true, true, 0, 1, 1}}) {
        item->isUnlock = c.unlock;
        item->isInven = c.inven;
        item->selectable = c.selectable;
        item->OnSelect();
        // Stops the test on an empty list, because back() below needs at least one element.
        ASSERT_FALSE(Heard().empty());
        // The list grows from case to case, so the newest entry is the one this tap sent.
        const UIMessage m = Heard().back();
        EXPECT_EQ(m.messageID, UIMessageDefine::SelectCharacter);
        EXPECT_EQ(m.param1, 7);
        EXPECT_EQ(m.param2, c.p2);
        EXPECT_EQ(m.param3, c.p3);
        EXPECT_EQ(m.param4, c.p4);
    }
}

TEST_F(CollectionTest, FocusPulsesAndStoppingPutsTheScaleBack) {
    UI_ItemInventoryCharacter* item = MakeCharacter(nullptr, 1, true, false);
    auto* a = item->gameObject()->AddComponent<engine::Animation>();
    engine::AnimationClip clip;
    clip.name = UI_ItemInventoryCharacter::kFocusClip;
    clip.wrapMode = engine::WrapMode::Loop;
    // Grows from 1 to 1.2 over 0.4 seconds, then loops.
    clip.curves.push_back({"", engine::AnimProperty::Scale, {{0, engine::Vec3(1)}, {0.4f, engine::Vec3(1.2f)}}});
    a->AddClip(clip);
    item->animation.Reset(a);
    item->Focus(true);
    EXPECT_TRUE(a->IsPlaying(UI_ItemInventoryCharacter::kFocusClip));
    // Ten frames of 0.02 seconds reach the middle of the clip, where the scale is clearly above 1.
    Run(0.2f);
    EXPECT_GT(item->transform()->localScale().x, 1.01f);
    item->Focus(false);
    EXPECT_FALSE(a->isPlaying());
    // The clip was stopped halfway, so the scale is 1 again only if Focus(false) puts it back.
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.f);
}

// A wardrobe of three characters, the first chosen and framed after opening.
class Wardrobe : public CollectionTest {
protected:
    // The lists, the tabs and the chosen number are all in place before Open, which frames the
    // chosen character from them.
    void SetUp() override {
        CollectionTest::SetUp();
        engine::GameObject* go = scene_->CreateGameObject("UIPopup_Inventory");
        popup_ = go->AddComponent<UIPopup_Inventory>();
        popup_->characterListPart.Reset(Face(go, "characterListPart"));
        popup_->ropeListPart.Reset(Face(go, "ropeListPart"));
        // In each tab pair, index 0 is the face for the selected tab and index 1 the one for the
        // unselected tab.
        popup_->characterTab = {Face(go, "charSelected"), Face(go, "charUnselected")};
        popup_->ropeTab = {Face(go, "ropeSelected"), Face(go, "ropeUnselected")};
        for (int no = 1; no <= 3; ++no) {
            // Only character 1 is unlocked and none is owned. items_ keeps the order of the
            // numbers, so items_[0] is character 1.
            items_.push_back(MakeCharacter(go, no, no == 1, false));
            popup_->characterList.push_back(items_.back());
        }
        popup_->currentSelectCharacterNo = 1;
        popup_->Open();
    }
    // Goes through the real bus and not straight to the popup, so the popup's own listening is
    // tested too. Only the number and the selectable flag are filled in.
    void Send(int no, int selectable, UIMessageDefine kind = UIMessageDefine::SelectCharacter) {
        UIMessage m;
        m.messageID = kind;
        m.param1 = no;
        m.param4 = selectable;
        UIMessageProcess::instance()->ProcessMessage(m);
    }
    // The numbers of the framed items.
    std::vector<int> Framed() const {
        // Reads the frames themselves and not the popup's stored number, so a frame left behind on
        // an old item shows up as a second entry.
        std::vector<int> framed;
        for (auto* c : items_)
            if (Shown(c->selectFrame.Get())) framed.push_back(c->characterNo);
        return framed;
    }
    // These point at objects created in scene_, so they must not be used once TearDown has reset
    // it.
    UIPopup_Inventory* popup_ = nullptr;
    std::vector<UI_ItemInventoryCharacter*> items_;
};

TEST_F(Wardrobe, OpeningShowsTheCharacterTabAndFramesTheChosenCharacter) {
    EXPECT_EQ(popup_->currentSelectTab, 0);
    EXPECT_TRUE(Shown(popup_->characterTab[0].Get()));
    EXPECT_FALSE(Shown(popup_->characterTab[1].Get()));
    EXPECT_FALSE(Shown(popup_->ropeTab[0].Get()));
    EXPECT_TRUE(Shown(popup_->ropeTab[1].Get()));
    EXPECT_TRUE(Shown(popup_->characterListPart.Get()));
    EXPECT_FALSE(Shown(popup_->ropeListPart.Get()));
    // The popup's reference and the visible frame are checked separately, since one could be right
    // without the other.
    EXPECT_EQ(Framed(), std::vector<int>{1});
    EXPECT_EQ(popup_->currentSelectCharacterUI.Get(), items_[0]);

    popup_->OnSelectRope();
    EXPECT_EQ(popup_->currentSelectTab, 1);
    EXPECT_TRUE(Shown(popup_->ropeTab[0].Get()));
    EXPECT_FALSE(Shown(popup_->characterTab[0].Get()));
    EXPECT_TRUE(Shown(popup_->ropeListPart.Get()));
    EXPECT_FALSE(Shown(popup_->characterListPart.Get()));

    // Back on the character tab, the items are refreshed again: a stray face goes.
    items_[2]->BG_Selected->SetActive(true);
    popup_->OnSelectCharacter();
    EXPECT_EQ(popup_->currentSelectTab, 0);
    EXPECT_FALSE(Shown(items_[2]->BG_Selected.Get()));
    // Selecting the tab already selected does nothing.
    items_[2]->BG_Selected->SetActive(true);
    popup_->OnSelectCharacter();
    EXPECT_TRUE(Shown(items_[2]->BG_Selected.Get()));
}

TEST_F(Wardrobe, ASelectionFromTheBusMovesTheFrame) {
    struct Case {
        const char* name;
        int no, selectable;
        int stored;
        std::vector<int> framed;
        bool refreshed;  // every item refreshed (a stray face hidden)
    };
    // The stored number and the frame follow every new number; the selectable flag decides only
    // whether the items are refreshed as well. The last row shows that an unknown number is still
    // stored and takes the frame off the old item.
    const Case cases[] = {
        {"the number already chosen is ignored", 1, 1, 1, {1}, false},
        {"not selectable: stored and framed, no refresh", 2, 0, 2, {2}, false},
        {"selectable: stored, refreshed and framed", 3, 1, 3, {3}, true},
        {"a number with no item: stored, nothing framed", 9, 0, 9, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopened from scratch: the first character chosen and framed.
        popup_->currentSelectTab = -1;
        // Closing leaves the tab at -1, so with that value Open starts as it does after a close,
        // and not with the character tab already selected.
        popup_->currentSelectCharacterNo = 1;
        popup_->Open();
        // A marker for a refresh: RefreshInfo hides this face, so it stays shown exactly when no
        // refresh ran. It is set after Open, whose own refresh would otherwise remove it.
        items_[1]->BG_Selected->SetActive(true);
        Send(c.no, c.selectable);
        EXPECT_EQ(popup_->currentSelectCharacterNo, c.stored);
        EXPECT_EQ(Framed(), c.framed);
        // For number 3 with selectable 1 the face on character 2 must be gone, which shows that
        // the refresh reaches items other than the chosen one.
        EXPECT_EQ(Shown(items_[1]->BG_Selected.Get()), !c.refreshed);
    }
}

TEST_F(Wardrobe, OtherMessagesAreIgnoredAndClosingForgetsTheTabAndTheModel) {
    // As a SelectCharacter message these values would move the frame to character 2, so only the
    // message kind can be the reason for ignoring them.
    Send(2, 1, UIMessageDefine::SelectStuff);
    EXPECT_EQ(popup_->currentSelectCharacterNo, 1);
    EXPECT_EQ(Framed(), std::vector<int>{1});

    // The model is made at the scene root and not under the popup, so hiding the popup alone would
    // not remove it.
    engine::GameObject* model = Face(nullptr, "Model");
    popup_->create3DInstance.Reset(model);
    // Switching the object off is the close here; no close method is called.
    popup_->gameObject()->SetActive(false);
    // A frame passes before the checks, so a removal that waits for the tick is finished.
    Run(kFrame);
    EXPECT_FALSE(popup_->create3DInstance);
    EXPECT_FALSE(popup_->currentSelectCharacterUI);
    EXPECT_EQ(popup_->currentSelectTab, -1);
    EXPECT_EQ(scene_->Find("Model"), nullptr);
}

}  // namespace
}  // namespace collectiontest
