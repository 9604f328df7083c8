// The character and collection screens: their component types, and their openers for
// review (`--open`, the developer panel). Nothing in play opens them.
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/collection/CollectionScreens.h"
#include "game/collection/UICharacter.h"
#include "game/collection/UIPopup_GetCharacter.h"
#include "game/collection/UIPopup_Inventory.h"
#include "game/collection/UIPopup_NewCharacter.h"
#include "game/collection/UIPopup_StuffInventory.h"
#include "game/collection/UIPopup_StuffNotify.h"
#include "game/collection/UIPopup_Transition.h"
#include "game/collection/UI_ItemInventoryCharacter.h"
#include "game/collection/UI_ItemInventoryRope.h"
#include "game/collection/UI_ItemStageStuff.h"
#include "game/collection/UI_ItemStuffInfo.h"
#include "game/core/GameManager.h"
#include "game/ui/PopupDirectory.h"

#include <functional>

namespace game {

namespace {

// Shows the screen and hands its component to `open`; false when it did not load.
template <class T>
bool OpenWith(const char* name, const std::function<void(T&)>& open) {
    engine::GameObject* go = CollectionScreens::Show(name);
    T* popup = go ? go->GetComponent<T>() : nullptr;
    if (!popup) return false;
    open(*popup);
    return true;
}

// The sample character shown by the two character popups.
constexpr int kSampleCharacter = 3;

// A full pass of the cover: it closes, the next scene takes a second to get ready, it
// opens again and is put away. Held closed, the cover stays for a look.
bool OpenTransition(bool hold) {
    return OpenWith<UIPopup_Transition>("UIPopup_Transition", [hold](UIPopup_Transition& t) {
        engine::Ref<engine::GameObject> cover(t.gameObject());
        t.StartTransition(
            [hold](std::function<void()> next) {
                if (!hold) GameManager::instance()->Delay(1.f, std::move(next));
            },
            [cover] {
                if (engine::GameObject* g = cover.Get()) g->SetActive(false);
            });
    });
}

// The play screen with its debug panel up, where the buttons that open these screens are.
bool OpenPlayDebug() {
    GameManager::instance()->DebugOn();
    return true;
}

}  // namespace

void RegisterCollectionTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UIPopup_Inventory>("UIPopup_Inventory");
    r.Register<UIPopup_StuffInventory>("UIPopup_StuffInventory");
    r.Register<UIPopup_StuffNotify>("UIPopup_StuffNotify");
    r.Register<UIPopup_GetCharacter>("UIPopup_GetCharacter");
    r.Register<UIPopup_NewCharacter>("UIPopup_NewCharacter");
    r.Register<UIPopup_Transition>("UIPopup_Transition");
    r.Register<UI_ItemInventoryCharacter>("UI_ItemInventoryCharacter");
    r.Register<UI_ItemInventoryRope>("UI_ItemInventoryRope");
    r.Register<UI_ItemStageStuff>("UI_ItemStageStuff");
    r.Register<UI_ItemStuffInfo>("UI_ItemStuffInfo");
    r.Register<UICharacter>("UICharacter");

    PopupDirectory::Register("UIPopup_Inventory", [] {
        return OpenWith<UIPopup_Inventory>("UIPopup_Inventory", [](UIPopup_Inventory& p) { p.Open(); });
    });
    PopupDirectory::Register("UIPopup_StuffInventory", [] {
        return OpenWith<UIPopup_StuffInventory>("UIPopup_StuffInventory", [](UIPopup_StuffInventory& p) { p.Open(); });
    });
    PopupDirectory::Register("UIPopup_StuffNotify", [] {
        return OpenWith<UIPopup_StuffNotify>("UIPopup_StuffNotify", [](UIPopup_StuffNotify& p) { p.Open(1); });
    });
    PopupDirectory::Register("UIPopup_GetCharacter", [] {
        return OpenWith<UIPopup_GetCharacter>("UIPopup_GetCharacter",
                                              [](UIPopup_GetCharacter& p) { p.Open(kSampleCharacter, {}); });
    });
    PopupDirectory::Register("UIPopup_NewCharacter", [] {
        return OpenWith<UIPopup_NewCharacter>("UIPopup_NewCharacter",
                                              [](UIPopup_NewCharacter& p) { p.Open(kSampleCharacter, {}); });
    });
    PopupDirectory::Register("UIPopup_Transition", [] { return OpenTransition(false); });
    PopupDirectory::Register("UIPopup_Transition:Hold", [] { return OpenTransition(true); });
    PopupDirectory::Register("UIPlay:Debug", OpenPlayDebug);
}

}  // namespace game
