/*
 * Registers the two localization components with the type registry under the names by which
 * templates may refer to them.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/StringsOlvenic.h"
#include "game/ui/UILocalizeText.h"

namespace game {

void RegisterLocalizationTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<StringsOlvenic>("StringsOlvenic");
    r.Register<UILocalizeText>("UILocalizeText");
}

}  // namespace game
