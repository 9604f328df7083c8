#pragma once
// The notice popup: shows the one notice chosen by its type (cargo full, radar too weak)
// for a fixed time, then closes itself.
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/data/GameEnums.h"
#include "game/ui/SingleInstancePopup.h"

#include <vector>

namespace game {

struct NotiPopup {
    NotiType notiType = NotiType::None;
    engine::Ref<engine::GameObject> noti;
    static void Reflect(engine::Fields<NotiPopup>& f);
};

class UIPopup_Noti : public SingleInstancePopup<UIPopup_Noti> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Noti";
    static constexpr const char* kObjectName = "UIPopup_Noti";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    std::vector<NotiPopup> notiList;
    float showTime = 2;
    NotiType notiType = NotiType::None;
    // The tap-to-close area over the notice.
    engine::Ref<engine::GameObject> closeButton;

    static void Reflect(engine::Fields<UIPopup_Noti>& f);

    using SingleInstancePopup::SetActive;
    static void SetActive(bool bActive, NotiType type);

    void Awake() override;
    void Start() override;
    void Initialize();
    void Close_OnClick();

private:
    // Closes the popup once `showTime` seconds of game time have passed.
    engine::Routine NotiOff();
};

}  // namespace game
