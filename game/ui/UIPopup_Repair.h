#pragma once
// The repair station's screen: builds the station for oil.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

namespace engine::ui {
class Text;
}

namespace game {

struct BuildData;

class UIPopup_Repair : public SingleInstancePopup<UIPopup_Repair> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/Popup/UIPopup_Repair";
    static constexpr const char* kObjectName = "UIPopup_Repair";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<engine::GameObject> build;
    engine::Ref<engine::ui::Text> text_BuildPrice;
    engine::Ref<engine::GameObject> btn_Build, btn_Close;
    const BuildData* buildData = nullptr;  // a row of the build table (rows live for the run)

    static void Reflect(engine::Fields<UIPopup_Repair>& f);

    void Awake() override;
    void Start() override;
    void Refresh();
    void Initialize();
    void Init() {}
    void SetBuildInfo();
    void Build_OnClick();
    void Close_OnClick();
};

}  // namespace game
