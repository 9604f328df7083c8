#pragma once
// One rope of the wardrobe's second tab. Ropes carry no state yet: the tab shows what the
// screen was given.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class UI_ItemInventoryRope : public engine::Component {
public:
    static void Reflect(engine::Fields<UI_ItemInventoryRope>&) {}

    void SetInfo(int) {}
    void RefreshInfo() {}
};

}  // namespace game
