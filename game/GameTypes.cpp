/*
 * Fills the one shared type registry, pairing a string name with each component class. The core
 * managers are registered directly here, and the remaining types come in through the per-subsystem
 * functions called after them.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/UIMessageProcess.h"

namespace game {

void RegisterGameTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<GameManager>("GameManager");
    r.Register<LoadingManager>("LoadingManager");
    r.Register<ResourcesManager>("ResourcesManager");
    r.Register<UIMessageProcess>("UIMessageProcess");
    RegisterPlayTypes();
    RegisterWorldTypes();
    // This resolves to the game's own function, since the call sits in namespace game; the
    // engine's function of the same name takes the registry as an argument and is not run from
    // here.
    RegisterUiTypes();
    RegisterScreenTypes();
    RegisterHudTypes();
    RegisterPickupTypes();
    RegisterQuestTypes();
    RegisterBuildingTypes();
    RegisterUpgradeScreenTypes();
    RegisterEffectTypes();
    RegisterSettingsTypes();
    RegisterCrewTypes();
    RegisterServiceTypes();
    RegisterShopTypes();
    RegisterDemoTypes();
    RegisterCollectionTypes();
    RegisterLocalizationTypes();
    RegisterStageScreenTypes();
}

}  // namespace game
