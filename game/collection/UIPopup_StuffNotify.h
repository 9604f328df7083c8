#pragma once
// The notice that a stage item was found: its picture springs in, and springs out again
// before the notice closes.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Animation;
}

namespace game {

class UIPopup_StuffNotify : public UIPopup {
public:
    static constexpr const char* kInClip = "UI_QuestPopup_In_01";
    static constexpr const char* kOutClip = "UI_QuestPopup_Out_01";

    engine::Ref<engine::GameObject> contents;  // carries the in and out clips
    engine::Ref<engine::GameObject> stuffImage;
    engine::Ref<engine::GameObject> btn_Close;  // scene wiring

    static void Reflect(engine::Fields<UIPopup_StuffNotify>& f);

    void Awake() override;
    void Open(int stuffNo);
    void ClosePopupCustom();
    void Close_OnClick();

private:
    engine::Animation* ContentsAnimation() const;
    // Plays a clip on `contents`; its length, 0 when it cannot play.
    float PlayOnContents(const char* clip);
};

}  // namespace game
