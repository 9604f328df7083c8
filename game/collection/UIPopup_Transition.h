#pragma once
// The cover between two scenes: it closes over the screen, waits for the caller to get the
// next scene ready, then opens again.
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/ui/UIPopup.h"

#include <functional>

namespace engine {
class Animation;
}

namespace game {

class UIPopup_Transition : public UIPopup {
public:
    static constexpr const char* kCloseClip = "UI_Loading_01";
    static constexpr const char* kOpenClip = "UI_Loading_02";

    // `ready` gets the continuation that opens the cover again; it calls it when it is done.
    using Ready = std::function<void(std::function<void()>)>;

    engine::Ref<engine::Animation> animation;  // found on its own object when created

    static void Reflect(engine::Fields<UIPopup_Transition>&) {}

    void Awake() override;
    void StartTransition(Ready ready, std::function<void()> finish);

private:
    // Plays the clip and runs `then` after its length.
    void PlayThen(const char* clip, std::function<void()> then);
};

}  // namespace game
