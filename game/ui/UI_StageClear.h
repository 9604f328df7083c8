#pragma once
// The screen that follows the last quest of a stage: the stage is won, and its one button
// leads on to the world map, the only way to the next stage.
#include "engine/scene/Reflect.h"
#include "game/ui/SingleInstancePopup.h"

#include <vector>

namespace game {

class UI_StageClear : public SingleInstancePopup<UI_StageClear> {
public:
    static constexpr const char* kResourcePath = "Prefab/UI/UI_StageClear";
    static constexpr const char* kObjectName = "UI_StageClear";
    static constexpr PopupLayer kLayer = PopupLayer::Popup;

    engine::Ref<engine::GameObject> btn_Next;  // scene wiring
    // The boss of each stage (index 0 = stage 1); only the one just beaten is shown.
    std::vector<engine::Ref<engine::GameObject>> bossList;

    static void Reflect(engine::Fields<UI_StageClear>& f);

    void Awake() override;
    void Start() override {}
    void OnEnable() override;
    void OnDisable() override;
    void Initialize() {}
    void Init() {}
    // Opens the world map, then closes itself.
    void NextStage_OnClick();

private:
    void ShowBeatenBoss();
};

}  // namespace game
