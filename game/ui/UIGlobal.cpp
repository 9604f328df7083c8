#include "game/ui/UIGlobal.h"

#include "engine/ui/Text.h"

#include "engine/scene/Scene.h"
#include "game/save/UserDataManager.h"
#include "game/ui/UIManager.h"

namespace game {

void UIGlobal::Reflect(engine::Fields<UIGlobal>&) {}

UIGlobal* UIGlobal::instance() {
    engine::Scene* s = engine::Scene::Current();
    return s ? s->FindObjectOfType<UIGlobal>(true) : nullptr;
}

void UIGlobal::InitUI(bool) {}
void UIGlobal::RefreshGold() {}
void UIGlobal::RefreshGem() {}
void UIGlobal::RefreshOil() {}
void UIGlobal::RefreshGold_Rolling(int) {}
void UIGlobal::RefreshGem_Rolling(int) {}
void UIGlobal::RefreshOil_Rolling(int) {}
void UIGlobal::SetCargoMaxCount() {}
void UIGlobal::LoadItem() {}
void UIGlobal::CreateDropItem() {}

void UIGlobal::GetDropItem(ItemType itemType, int amount, const engine::Vec3&, bool) {
    UserDataManager* ud = UserDataManager::instance();
    switch (itemType) {
        case ItemType::Gem: ud->AddGem(amount, false); break;
        case ItemType::Oil: ud->AddOil(amount, false); break;
        case ItemType::Gold: ud->AddGold(amount, false); break;
        default: break;
    }
}

void UIGlobal::DropItem(ItemType, const engine::Vec3&, const engine::Vec3&, int, int, bool, int) {}
void UIGlobal::ReturnDropItem(UI_DropItem*) {}
void UIGlobal::ShowGoldNotEnough() {}
void UIGlobal::ShowGemNotEnough() {}
void UIGlobal::ShowCargoFull() {}
void UIGlobal::ShowOilNotEnough() {}
void UIGlobal::ShowAdsFail() {}
void UIGlobal::ShowInternetFail() {}
void UIGlobal::ShowNotEnoughGold() {}
void UIGlobal::ShowInterLoading(bool) {}
void UIGlobal::InterLoadingOff_OnClick() {}

}  // namespace game
