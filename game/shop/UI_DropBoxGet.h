#pragma once
// The video box's offer: standing at a drop box that needs a video, the player may watch
// one to open it. Opened when the tank reaches the box and closed when it leaves or the box
// runs out.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

namespace game {

class Item_DropBox;

class UI_DropBoxGet : public SingleInstancePopup<UI_DropBoxGet> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UI_DropBoxGet";
    static constexpr const char* kObjectName = "UI_DropBoxGet";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<Item_DropBox> item_DropBox;
    engine::Ref<engine::GameObject> btn_AdsGet, btn_Close;

    static void Reflect(engine::Fields<UI_DropBoxGet>& f);

    using SingleInstancePopup::SetActive;
    static void SetActive(bool bActive, Item_DropBox* box);

    void Awake() override;
    void AdsGet_OnClick();
    // The answer of the video: 1 opens the box.
    void OnRewardResult(int result);
    void GetBox();
    void Close_OnClick();
};

}  // namespace game
