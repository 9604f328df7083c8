#include "game/GameTypes.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UIPopup_Noti.h"
#include "game/ui/UITutorial.h"
#include "game/ui/UI_BottomMenu.h"
#include "game/ui/UI_DropItem.h"
#include "game/ui/UI_DropItemInfo.h"

#include <limits>

namespace game {

namespace {

// A notice opened for review stays up until it is closed, so it can be looked at.
bool OpenNotice(NotiType type) {
    UIPopup_Noti::SetActive(true, type);
    UIPopup_Noti* p = UIPopup_Noti::GetInst();
    if (!p) return false;
    p->showTime = std::numeric_limits<float>::max();
    return true;
}

// The lobby opened for review holds the automatic start while it is up.
bool OpenLobby() {
    UILobby* lobby = UIManager::IsInstance() ? UIManager::instance()->GetLobbyUI() : nullptr;
    if (!lobby) return false;
    lobby->holdAutoStart = true;
    lobby->gameObject()->SetActive(true);
    return true;
}

// The lobby with its debug panel, as debug mode shows it.
bool OpenLobbyDebug() {
    if (!OpenLobby()) return false;
    GameManager::instance()->DebugOn();
    return true;
}

// The bar's cover shown while an interstitial ad is prepared.
bool OpenInterLoading() {
    UIGlobal* bar = UIGlobal::instance();
    if (!bar || !bar->AdsInterLoading()) return false;
    bar->ShowInterLoading(true);
    return true;
}

}  // namespace

// The UI root's screens and popups that templates may name, and the screens of this
// part of the UI that can be opened by name for review.
void RegisterScreenTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<UIGlobal>("UIGlobal");
    r.Register<UIPopup_Noti>("UIPopup_Noti");
    r.Register<UIPopupManager>("UIPopupManager");
    r.Register<UILobby>("UILobby");
    r.Register<UITutorial>("UITutorial");
    r.Register<UI_BottomMenu>("UI_BottomMenu");
    r.Register<UI_DropItem>("UI_DropItem");
    r.Register<UI_DropItemInfo>("UI_DropItemInfo");

    PopupDirectory::Register("UILobby", OpenLobby);
    PopupDirectory::Register("UILobby:Debug", OpenLobbyDebug);
    PopupDirectory::Register("UIGlobal:AdsInterLoading", OpenInterLoading);
    PopupDirectory::Register("UIPopup_Noti", [] { return OpenNotice(NotiType::CargoFull); });
    for (NotiType t : {NotiType::CargoFull, NotiType::UpgradeRadar})
        PopupDirectory::Register(std::string("UIPopup_Noti:") + std::string(engine::EnumName(t)), [t] { return OpenNotice(t); });
}

}  // namespace game
