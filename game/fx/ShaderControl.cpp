/*
 * Eases the fog's clear distance toward a target and hands it to the render settings.
 * SetRadarLevel takes the target from the radar table and sets isInit; until then Step returns at
 * once and OnDestroy leaves the fog alone. LateUpdate feeds Step the frame time.
 */
#include "game/fx/ShaderControl.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/data/TableDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"

#include <algorithm>

namespace game {

void ShaderControl::Reflect(engine::Fields<ShaderControl>& f) {
    f("lerpTime", &ShaderControl::lerpTime)("GradientDistance", &ShaderControl::GradientDistance)(
        "GradientLength", &ShaderControl::GradientLength)("GradientColor", &ShaderControl::GradientColor)(
        "GradientFogColor", &ShaderControl::GradientFogColor)("testRadar", &ShaderControl::testRadar)(
        "testRadarDistance", &ShaderControl::testRadarDistance);
}

void ShaderControl::SetRadarLevel() {
    const int stage = StageManager::instance()->currentStageNo;
    const int level = UserDataManager::instance()->radarData.level;
    if (const RadarUpgradeData* row = TableDataManager::instance()->GetRadarUpgradeData(stage, level))
        nextGradientDistance = row->Range;
    else
        engine::Log::Warn("ShaderControl: no radar row for stage {} level {}; the fog keeps its distance {}", stage,
                          level, nextGradientDistance);
    // Set even when no row was found, so the fog then runs with the previous target.
    isInit = true;
}

void ShaderControl::Step(float dt) {
    if (!isInit) return;
    // This overwrites the radar's target, so after testRadar is cleared the test distance remains
    // until SetRadarLevel finds a row.
    if (testRadar) nextGradientDistance = testRadarDistance;
    // The clamp prevents overshoot: at lerpTime 1, a 0.1 s frame moves 3 toward 13 by a tenth of
    // the gap, to 4, and a frame of 1 s or more lands on 13.
    const float t = std::clamp(dt * lerpTime, 0.f, 1.f);
    GradientDistance += (nextGradientDistance - GradientDistance) * t;
    PushToShaders();
}

void ShaderControl::LateUpdate() { Step(engine::Time::deltaTime()); }

void ShaderControl::PushToShaders() const {
    engine::RenderSettings::SetFog(GradientDistance, GradientLength, GradientColor, GradientFogColor);
    engine::RenderSettings::SetFogCenter(transform()->position());
}

void ShaderControl::OnDestroy() {
    // The next stage (or the lobby) starts with the whole world in view until its own
    // control takes over.
    if (isInit) engine::RenderSettings::DisableFog();
}

}  // namespace game
