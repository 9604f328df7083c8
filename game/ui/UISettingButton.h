#pragma once
// A button that opens the settings popup: the options tab of the bottom menu carries one,
// so the settings are a tap away during play.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class UISettingButton : public engine::Component {
public:
    static void Reflect(engine::Fields<UISettingButton>&) {}
    void Awake() override;
    void OnClick();
};

}  // namespace game
