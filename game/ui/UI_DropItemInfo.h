#pragma once
// A small amount label ("25") that a drop can carry; nothing in the game shows it yet.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"

namespace engine::ui {
class Text;
}

namespace game {

class UI_DropItemInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text_Amount;

    static void Reflect(engine::Fields<UI_DropItemInfo>& f);
    void SetInfo(int amount);
};

}  // namespace game
