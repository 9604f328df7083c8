/*
 * Builds the UI tests' scene out of the shipped scene data and counts objects in it. SetUp runs
 * the play fixture's set-up first, copies the one UIRoot node into a small template, instantiates
 * it and then takes the UI manager and its parts from the singleton, so the pointers are valid
 * only after the template stands. The two counters walk the live scene on each call.
 */
#include "ScreenFixture.h"

#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UI_DropItem.h"

namespace playtest {

void ScreenTest::SetUp() {
    PlayTest::SetUp();
    // The game scene's UI root, under a stand-in scene root so its references read as there.
    auto text = engine::Resources::ReadText(engine::Resources::Resolve("Scenes/game", ".json"));
    ASSERT_TRUE(text);
    engine::Json scene = engine::Json::parse(*text);
    engine::Json root = engine::Json::object();
    root["name"] = "GameScene";
    root["children"] = engine::Json::array();
    for (auto& node : scene["children"])
        if (node["name"] == "UIRoot") root["children"].push_back(node);
    ASSERT_EQ(root["children"].size(), 1u);
    ASSERT_NE(engine::Instantiate(engine::Template::FromJson("UIRootTest", root)), nullptr);
    ui_ = game::UIManager::instance();
    ASSERT_NE(ui_, nullptr);
    bar_ = ui_->GetGlobalUI();
    lobby_ = ui_->GetLobbyUI();
    popups_ = ui_->GetPopupManager();
    ASSERT_TRUE(bar_ && lobby_ && popups_ && ui_->GetPlayUI() && ui_->GetTutorialUI() && ui_->TrPopup());
    Run(0.05f);  // the bottom menu's first run
}

namespace {
// Counts the object itself and then its whole subtree, so nested objects of the same name each add
// one.
int CountIn(const engine::Transform* t, const std::string& name) {
    int n = t->gameObject()->name() == name ? 1 : 0;
    for (const engine::Transform* ch : t->children()) n += CountIn(ch, name);
    return n;
}
}  // namespace

int ScreenTest::CountNamed(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* go : scene_->RootObjects()) n += CountIn(go->transform(), name);
    return n;
}

int ScreenTest::FlyingIcons() const {
    int n = 0;
    // An icon counts as flying while its start flag is set; pooled icons have it cleared.
    for (auto* item : scene_->FindObjectsOfType<game::UI_DropItem>(true))
        if (item->start) ++n;
    return n;
}

}  // namespace playtest
