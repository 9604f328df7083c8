#pragma once
// A numbered area of a stage that opens when the radar level reaches it: its spawn points
// build their enemies and its wall comes down once the radar passes it.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class StageGroup : public engine::Component {
public:
    int groupNo = 1;
    engine::Ref<engine::GameObject> groupWall;

    static void Reflect(engine::Fields<StageGroup>& f) { f("groupNo", &StageGroup::groupNo)("groupWall", &StageGroup::groupWall); }

    int GroupNo() const { return groupNo; }
    void Init();
    void WallOff();
};

}  // namespace game
