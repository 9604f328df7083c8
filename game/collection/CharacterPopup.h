#pragma once
// What the two popups that present a character share: its name, the place of its model,
// the model itself while the popup is up, and the callback run when the player goes on.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopup.h"

#include <functional>

namespace game {

class CharacterPopup : public UIPopup {
public:
    engine::Ref<engine::ui::Text> text_Name;
    engine::Ref<engine::GameObject> characterPos;
    engine::Ref<engine::GameObject> create3DInstance;
    std::function<void()> closeCallback;
    engine::Ref<engine::GameObject> btn_Next;  // scene wiring

    // The fields above, for the popups' own Reflect.
    template <class T>
    static void ReflectShared(engine::Fields<T>& f) {
        f("text_Name", &CharacterPopup::text_Name)("characterPos", &CharacterPopup::characterPos)(
            "btn_Next", &CharacterPopup::btn_Next);
    }

    void Awake() override;
    void OnDisable() override;
    // Closes, then runs the callback.
    void OnNext();
    void Next_OnClick();
};

}  // namespace game
