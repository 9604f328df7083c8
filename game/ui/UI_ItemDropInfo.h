#pragma once
// The label that follows a drop or a supply box on screen: the oil still on the ground,
// or the seconds until an emptied supply box refills.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

namespace engine::ui {
class Text;
}

namespace game {

class UI_ItemDropInfo : public engine::Component {
public:
    // Screen canvas units between the followed object's point and the label.
    static constexpr float kDropOffset = 700;

    engine::Ref<engine::ui::Text> text_Time;
    engine::Ref<engine::ui::Text> text_Count;
    engine::Ref<engine::Transform> target;
    bool isInit = false;

    static void Reflect(engine::Fields<UI_ItemDropInfo>& f);

    void Init(engine::Transform* target);
    void SetTime(int time);
    void SetCount(int count);
    void LateUpdate() override;

private:
    void PlaceLocal(engine::Vec2 local);
};

}  // namespace game
