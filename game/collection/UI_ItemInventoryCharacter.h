#pragma once
// One character of the wardrobe: its picture and price, the faces of its state (unlocked,
// locked, selectable, selected), its grade and the frame that marks it chosen. A tap
// announces the character on the message bus; the wardrobe popup does the choosing.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

namespace engine {
class Animation;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class UI_ItemInventoryCharacter : public engine::Component {
public:
    static constexpr const char* kFocusClip = "UI_Inventory_CharacterSkin_Selected_01";

    engine::Ref<engine::GameObject> BG_Unlock, BG_Lock, BG_Selectable, BG_Selected;
    engine::Ref<engine::GameObject> Button_Unlock, Button_Lock, Button_Selectable, Button_Selected;
    engine::Ref<engine::GameObject> Grade_Rare, Grade_Epic, Grade_Legend;
    engine::Ref<engine::GameObject> image, image_Lock;
    engine::Ref<engine::ui::Text> text_Price;
    engine::Ref<engine::GameObject> outline_normal, outline_Selected, selectFrame;
    int characterNo = 0;
    bool isUnlock = false;
    bool isInven = false;
    bool selectable = false;
    engine::Ref<engine::Animation> animation;
    // The tap area that announces this character (the item itself when empty).
    engine::Ref<engine::GameObject> button_Select;

    static void Reflect(engine::Fields<UI_ItemInventoryCharacter>& f);

    int GetCharacterNo() const { return characterNo; }

    void Awake() override;
    void SetInfo(int no);
    void RefreshInfo();
    void Select(bool on);
    void Focus(bool on);
    void OnSelect();
    void OnBuy() {}
};

}  // namespace game
