/*
 * Sets up and takes down the shared state around each collection test, and builds items whose
 * faces are plain child objects. SetUp registers the types and resets the managers before it makes
 * the scene, and TearDown drops the scene before it resets them again. The builders leave every
 * face shown and refresh nothing, so a test sees exactly which faces the code under test hides.
 */
#include "CollectionFixture.h"

#include "support/GameManagersReset.h"

#include "app/GameApp.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/collection/UI_ItemInventoryCharacter.h"
#include "game/collection/UI_ItemStuffInfo.h"
#include "game/core/CommonFunc.h"

#include <algorithm>
#include <cstdlib>

namespace collectiontest {

// Made on first use and kept until the program ends; a test clears it before it listens.
std::vector<game::UIMessage>& Heard() {
    static std::vector<game::UIMessage> heard;
    return heard;
}
void Hear(game::UIMessage m) { Heard().push_back(m); }

void CollectionTest::SetUp() {
    app::RegisterAllTypes();
    support::ResetGameManagers();
    const char* assets = std::getenv("TANK_ASSETS");
    // The environment variable wins over the folder built into the test program.
    engine::Resources::SetRoot(assets ? assets : TANK_ASSETS_DIR);
    data_ = std::make_unique<support::TempFolder>("collection");
    engine::Platform::SetDataDir(data_->path());
    scene_ = std::make_unique<engine::Scene>();
}

void CollectionTest::TearDown() {
    // The scene goes first, while the managers its objects may use are still in place. The
    // preference store is closed and the data folder setting put back before data_ releases the
    // folder itself.
    scene_.reset();
    support::ResetGameManagers();
    game::CommonFunc::attachNodes() = {};
    engine::Template::ClearCache();
    engine::PreferenceStore::CloseDefault();
    engine::Platform::ResetDataDir();
    data_.reset();
}

void CollectionTest::Run(float seconds) {
    // Rounds to the nearest frame, so a float quotient just under 13 still gives 13 frames for
    // 0.26 seconds. Even Run(0) ticks once.
    const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    for (int i = 0; i < frames; ++i) scene_->Tick(kFrame);
}

engine::GameObject* CollectionTest::Face(engine::GameObject* parent, const std::string& name) {
    return scene_->CreateGameObject(name, parent ? parent->transform() : nullptr);
}

game::UI_ItemInventoryCharacter* CollectionTest::MakeCharacter(engine::GameObject* parent, int no, bool unlock,
                                                               bool inven) {
    engine::GameObject* go = Face(parent, "Character_" + std::to_string(no));
    auto* c = go->AddComponent<game::UI_ItemInventoryCharacter>();
    for (auto* face : {&c->BG_Unlock, &c->BG_Lock, &c->BG_Selectable, &c->BG_Selected, &c->Button_Unlock,
                       &c->Button_Lock, &c->Button_Selectable, &c->Button_Selected, &c->Grade_Rare, &c->Grade_Epic,
                       &c->Grade_Legend, &c->image, &c->image_Lock, &c->outline_normal, &c->outline_Selected,
                       &c->selectFrame})
        face->Reset(Face(go, "face"));
    // The state is only stored here; the faces do not follow it until the test asks for a refresh.
    c->characterNo = no;
    c->isUnlock = unlock;
    c->isInven = inven;
    return c;
}

game::UI_ItemStuffInfo* CollectionTest::MakeStuffInfo(engine::GameObject* parent, int totalStageNo) {
    engine::GameObject* go = Face(parent, "Stuff");
    auto* s = go->AddComponent<game::UI_ItemStuffInfo>();
    for (auto* face : {&s->image, &s->BG_Unlock, &s->BG_Lock, &s->BG_Get, &s->BG_Clear, &s->Icon_Lock,
                       &s->State_Pass, &s->State_Clear})
        face->Reset(Face(go, "face"));
    s->totalStageNo = totalStageNo;
    return s;
}

}  // namespace collectiontest
