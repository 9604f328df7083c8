#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPopup_Noti.h"

namespace game {

// The UI root's screens and popups that templates may name.
void RegisterScreenTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UIGlobal>("UIGlobal");
    r.Register<UIPopup_Noti>("UIPopup_Noti");
}

}  // namespace game
