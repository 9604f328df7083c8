// The shipped collection screens: each loads into the popup layer and stays there as a
// scene screen, a tap on a sample character reaches the wardrobe through the bus, and the
// developer panel opens the screens only while the debug mode is on.
#include "CollectionFixture.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/collection/CollectionScreens.h"
#include "game/collection/UIPopup_Inventory.h"
#include "game/collection/UIPopup_StuffInventory.h"
#include "game/collection/UI_ItemInventoryCharacter.h"
#include "game/core/CommonFunc.h"
#include "game/core/GameManager.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIPlay.h"

using namespace game;

namespace collectiontest {
namespace {

class ShippedScreens : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        layer_ = scene_->CreateGameObject("PopupLayer");
        CommonFunc::attachNodes().PopupManager.Reset(layer_->transform());
    }
    engine::GameObject* layer_ = nullptr;
};

TEST_F(ShippedScreens, EachScreenLoadsIntoThePopupLayerOnceAndOpensByName) {
    for (const char* name : {"UIPopup_Inventory", "UIPopup_StuffInventory", "UIPopup_StuffNotify",
                             "UIPopup_GetCharacter", "UIPopup_NewCharacter", "UIPopup_Transition"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(PopupDirectory::Open(name));
        engine::GameObject* go = CollectionScreens::Show(name);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->transform()->parent(), layer_->transform());
        go->SetActive(false);
        EXPECT_EQ(CollectionScreens::Show(name), go);  // shown again, not loaded again
        EXPECT_TRUE(Shown(go));
    }
    EXPECT_EQ(CollectionScreens::Show("UIPopup_NoSuchScreen"), nullptr);
}

TEST_F(ShippedScreens, ATapOnASampleCharacterMovesTheWardrobesFrame) {
    ASSERT_TRUE(PopupDirectory::Open("UIPopup_Inventory"));
    auto* popup = CollectionScreens::Show("UIPopup_Inventory")->GetComponent<UIPopup_Inventory>();
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(popup->characterList.size(), 2u);
    UI_ItemInventoryCharacter* first = popup->characterList[0].Get();
    UI_ItemInventoryCharacter* second = popup->characterList[1].Get();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(popup->currentSelectCharacterUI.Get(), first);
    second->gameObject()->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(popup->currentSelectCharacterNo, second->GetCharacterNo());
    EXPECT_TRUE(Shown(second->selectFrame.Get()));
    EXPECT_FALSE(Shown(first->selectFrame.Get()));

    // The close button puts it away; reopening starts on the character tab again.
    popup->btn_Close->GetComponent<engine::ui::Button>()->Click();
    EXPECT_FALSE(Shown(popup->gameObject()));
    EXPECT_EQ(popup->currentSelectTab, -1);
}

TEST_F(ShippedScreens, TheSampleCollectionOpensOnAnEmptyChoice) {
    // Nothing gives the sample rows a state yet, so opening leaves none to choose from.
    ASSERT_TRUE(PopupDirectory::Open("UIPopup_StuffInventory"));
    auto* popup = CollectionScreens::Show("UIPopup_StuffInventory")->GetComponent<UIPopup_StuffInventory>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->itemList.empty());
    EXPECT_FALSE(popup->selectItem);
    EXPECT_FALSE(Shown(popup->button_Get.Get()));
}

TEST_F(ShippedScreens, TheDebugPanelOpensAScreenOnlyInDebugMode) {
    auto* hud = scene_->CreateGameObject("UIPlay")->AddComponent<UIPlay>();
    GameManager::instance()->DebugMode = false;
    EXPECT_FALSE(hud->RunButtonHandler("Open:UIPopup_GetCharacter"));
    EXPECT_EQ(scene_->Find("UIPopup_GetCharacter"), nullptr);
    GameManager::instance()->DebugMode = true;
    EXPECT_TRUE(hud->RunButtonHandler("Open:UIPopup_GetCharacter"));
    EXPECT_NE(scene_->Find("UIPopup_GetCharacter"), nullptr);
    EXPECT_FALSE(hud->RunButtonHandler("Open:UIPopup_NoSuchScreen"));
}

}  // namespace
}  // namespace collectiontest
