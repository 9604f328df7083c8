/*
 * Turns a tab click into one screen switch. Awake binds the buttons to their indexes, and
 * Menu_OnClick records the tab, swaps the faces, closes the listed popups and then opens the tank
 * or shop screen. Start takes the same path with index 2, so entering play also closes those
 * popups.
 */
#include "game/ui/UI_BottomMenu.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UIPlay.h"

namespace game {

void UI_BottomMenu::Reflect(engine::Fields<UI_BottomMenu>& f) {
    f("selectMenu", &UI_BottomMenu::selectMenu)("unSelectMenu", &UI_BottomMenu::unSelectMenu)(
        "menuButton", &UI_BottomMenu::menuButton)("menu", &UI_BottomMenu::menu);
}

void UI_BottomMenu::Awake() {
    for (size_t i = 0; i < menuButton.size(); ++i) {
        engine::GameObject* go = menuButton[i].Get();
        auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr;
        if (!b) continue;
        // The listener keeps a Ref and checks it on each click, so a click that outlives the menu
        // does nothing.
        b->AddListener([self = engine::Ref<UI_BottomMenu>(this), i] {
            if (UI_BottomMenu* m = self.Get()) m->Menu_OnClick(static_cast<int>(i));
        });
    }
}

void UI_BottomMenu::Start() {
    Menu_OnClick(2);
    BottomOnOff(true);
}

void UI_BottomMenu::ClosePopupNamed(const char* name) {
    engine::Scene* s = engine::Scene::Current();
    engine::GameObject* go = s ? s->Find(name) : nullptr;  // only open (visible) popups
    if (!go) return;
    go->SetActive(false);
    engine::Destroy(go);
}

void UI_BottomMenu::Menu_OnClick(int selectIndex) {
    const BottomMenuType next = static_cast<BottomMenuType>(selectIndex + 1);
    // Index 2 becomes enum value 3. Clicking the current tab again stops here, so its open popups
    // stay up.
    if (menuType == next) return;
    menuType = next;
    for (size_t i = 0; i < selectMenu.size() || i < unSelectMenu.size(); ++i) {
        const bool selected = static_cast<int>(i) == selectIndex;
        if (i < selectMenu.size())
            if (engine::GameObject* g = selectMenu[i].Get()) g->SetActive(selected);
        if (i < unSelectMenu.size())
            if (engine::GameObject* g = unSelectMenu[i].Get()) g->SetActive(!selected);
    }
    // Closing must come before opening: the tank and shop screens are in this list themselves, so
    // the reverse order would destroy the screen just opened.
    for (const char* name : kClosedPopups) ClosePopupNamed(name);
    // The tank and shop screens are opened through the screen directory, where each
    // registers itself; one that is not built yet only logs.
    const char* open = next == BottomMenuType::Tank ? "UIPopup_Tank" : next == BottomMenuType::Shop ? "UIPopup_Shop" : nullptr;
    if (open && !PopupDirectory::Open(open)) engine::Log::Info("{} is Null !!!", open);
    if (UIPlay* play = UIPlay::instance()) play->SetOnOffTargetIndicator();
}

void UI_BottomMenu::BottomOnOff(bool on) {
    if (engine::GameObject* g = menu.Get()) g->SetActive(on);
}

}  // namespace game
