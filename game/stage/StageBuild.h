#pragma once
// A stage building (market, factory, radar, repair station): a construction site until it
// is bought, then the building with its construction clip, name sign and zone.
//
// Buying runs the build-end sequence: the construction clip plays once (t = its length,
// 2.5 s without one); after t the building's screen and the joystick come back, and half a
// second later the build quest counts and the quest panel shows again.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"
#include "game/data/GameEnums.h"

namespace engine::ui {
class Text;
}

namespace game {

class UI_BuildInfo;

class StageBuild : public engine::Component {
public:
    // Without a construction clip the sequence still holds the screens back this long.
    static constexpr float kDefaultBuildTime = 2.5f;
    // After the building's screen is back, the quest waits this much longer to count.
    static constexpr float kQuestDelay = 0.5f;

    BuildType buildType = BuildType::None;
    engine::Ref<engine::GameObject> building;
    engine::Ref<engine::GameObject> notBuilding;
    engine::Ref<engine::Transform> range;
    engine::Vec2 addPos{0};
    // The name sign over the building: made from `nameSign` under the play screen's info
    // layer, `signPos` is the point of the building it hangs over.
    engine::TemplateRef nameSign;
    engine::Ref<engine::Transform> signPos;
    engine::Ref<engine::ui::Text> text_Name;
    engine::Ref<UI_BuildInfo> uiBuildInfo;
    bool isBuild = false;

    static void Reflect(engine::Fields<StageBuild>& f);

    BuildType GetBuildType() const { return buildType; }
    void Init(bool isBuild);
    void PlayRepairAni();
    void StopRepairAni();
    void LateUpdate() override;
    void OnDestroy() override;

    // The build-end sequence is running (from the purchase until the quest has counted).
    bool IsBuilding() const { return building_; }
    // The building stands on the play stage (the saved building record names it).
    bool IsBuilt() const;
    // The current quest asks for this building to be built.
    bool IsBuildQuestTarget() const;

private:
    engine::Routine BuildEnd(float t);
    void EnsureNameSign();
    void SetName(const std::string& name);
    void Follow(engine::GameObject* widget, const engine::Vec3& world, engine::Vec2 offset);
    bool building_ = false;
    engine::Ref<engine::GameObject> signRoot_;
};

}  // namespace game
