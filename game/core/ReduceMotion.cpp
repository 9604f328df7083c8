/*
 * Saves the choice as text and mirrors it, inverted, into two GameManager flags.
 */
#include "game/core/ReduceMotion.h"

#include "engine/platform/PreferenceStore.h"
#include "game/core/GameManager.h"

namespace game {

// Anything but "1" counts as not reduced.
bool ReduceMotion::Saved() { return engine::PreferenceStore::Default().GetString(kKey) == "1"; }

void ReduceMotion::Set(bool reduced) {
    engine::PreferenceStore::Default().SetString(kKey, reduced ? "1" : "0");
    Apply(reduced);
}

void ReduceMotion::Load() { Apply(Saved()); }

bool ReduceMotion::IsOn() {
    return GameManager::IsInstance() && !GameManager::instance()->cameraShakeOn;
}

void ReduceMotion::Apply(bool reduced) {
    // Without a GameManager nothing is applied; Set has saved the choice already, so a later Load
    // picks it up.
    if (!GameManager::IsInstance()) return;
    GameManager* gm = GameManager::instance();
    gm->cameraShakeOn = !reduced;
    gm->hitFlashOn = !reduced;
}

}  // namespace game
