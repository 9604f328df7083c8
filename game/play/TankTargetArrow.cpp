#include "game/play/TankTargetArrow.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace game {

void TankTargetArrow::OnEnable() {
    if (!meshRenderer) meshRenderer.Reset(GetComponentInChildren<engine::MeshRenderer>(true));
    if (engine::MeshRenderer* m = meshRenderer.Get()) m->SetEnabled(false);
}

void TankTargetArrow::ShowArrow(bool show) {
    isShow = show;
    if (!meshRenderer) meshRenderer.Reset(GetComponentInChildren<engine::MeshRenderer>(true));
    if (engine::MeshRenderer* m = meshRenderer.Get()) m->SetEnabled(show);
}

}  // namespace game
