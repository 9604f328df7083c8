#pragma once
// A stage building (market, factory, radar, repair station): a construction site until it
// is bought, then the building with its construction clip, name sign and zone.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "game/data/GameEnums.h"

namespace game {

class StageBuild : public engine::Component {
public:
    BuildType buildType = BuildType::None;
    engine::Ref<engine::GameObject> building;
    engine::Ref<engine::GameObject> notBuilding;
    engine::Ref<engine::Transform> range;
    engine::Vec2 addPos{0};
    bool isBuild = false;

    BuildType GetBuildType() const { return buildType; }
    void Init(bool isBuild);
    void PlayRepairAni();
    void StopRepairAni();
};

}  // namespace game
