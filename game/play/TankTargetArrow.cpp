/*
 * Shows or hides the arrow's mesh on request and, while shown, turns it toward the market after
 * the frame's other updates.
 */
#include "game/play/TankTargetArrow.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBuild.h"
#include "game/stage/StageManager.h"

namespace game {

void TankTargetArrow::OnEnable() {
    if (!meshRenderer) meshRenderer.Reset(GetComponentInChildren<engine::MeshRenderer>(true));
    if (engine::MeshRenderer* m = meshRenderer.Get()) m->SetEnabled(false);
}

void TankTargetArrow::ShowArrow(bool show) {
    isShow = show;
    // Looked up here too, since this may be called before OnEnable has found the mesh.
    if (!meshRenderer) meshRenderer.Reset(GetComponentInChildren<engine::MeshRenderer>(true));
    if (engine::MeshRenderer* m = meshRenderer.Get()) m->SetEnabled(show);
}

void TankTargetArrow::LateUpdate() {
    if (!isShow) return;
    StageManager* sm = StageManager::IsInstance() ? StageManager::instance() : nullptr;
    if (!sm || sm->stageClear) return;
    Stage* stage = sm->CurrentStage();
    StageBuild* market = stage ? stage->Build_Market() : nullptr;
    if (!market) return;
    engine::Vec3 to = market->transform()->position() - transform()->position();
    to.y = 0;
    // Almost directly above or below the market there is no usable direction, so the last rotation
    // stays.
    if (to.x * to.x + to.z * to.z < 1e-6f) return;
    transform()->SetForward(to);
}

}  // namespace game
