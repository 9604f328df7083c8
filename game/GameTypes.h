#pragma once
namespace game {
// Makes every game component type known to the template loader.
void RegisterGameTypes();

// Per-subsystem parts of the above, each beside the classes it names.
void RegisterPlayTypes();
void RegisterWorldTypes();
void RegisterUiTypes();
void RegisterScreenTypes();  // UI root, popups, lobby, global bar (game/ui/ScreenTypes.cpp)
void RegisterHudTypes();     // in-play HUD widgets (game/ui/HudTypes.cpp)
void RegisterPickupTypes();  // drops, drop boxes, supply boxes (game/stage/PickupTypes.cpp)
void RegisterQuestTypes();          // quest manager, quest panel and popup (game/quest/QuestTypes.cpp)
void RegisterBuildingTypes();       // buildings, market, repair, revival (game/stage/BuildingTypes.cpp)
void RegisterUpgradeScreenTypes();  // factory and radar screens (game/progression/UpgradeScreenTypes.cpp)
void RegisterEffectTypes();         // effect pool, radar fog (game/fx/EffectTypes.cpp)
void RegisterSettingsTypes();       // settings and rating popups (game/ui/SettingsTypes.cpp)
void RegisterCrewTypes();          // soldiers, tank and crew screens (game/crew/CrewTypes.cpp)
void RegisterServiceTypes();        // ads manager, offers, ad overlay (game/services/ServiceTypes.cpp)
void RegisterShopTypes();           // shop, box result, video offers (game/shop/ShopTypes.cpp)
void RegisterDemoTypes();
void RegisterCollectionTypes();  // character and collection screens (game/collection/CollectionTypes.cpp)
void RegisterLocalizationTypes();
void RegisterStageScreenTypes();  // stage clear, world map, stage lists (game/ui/StageScreenTypes.cpp)  // translation controller and localized texts (game/ui/LocalizationTypes.cpp)
}  // namespace game
