/*
 * Leaves a drop box in the stage in two steps: first the saved record, then the pickup model built
 * from a template. A failure in the second step returns null but keeps the record.
 */
#include "game/stage/DropBoxLeave.h"

#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "game/core/ResourcesManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_DropBox.h"
#include "game/stage/PickupCommon.h"

namespace game {

Item_DropBox* DropBoxLeave::Leave(engine::Transform* parent, const engine::Vec3& pos, int dropBoxId, int holdTime) {
    UserDataManager* ud = UserDataManager::instance();
    const int id = ud->GetDropBoxLastId() + 1;
    // Checked before anything is written, so an existing record is not overwritten.
    if (ud->GetDropBoxData(id)) {
        engine::Log::Info("drop box id {} is taken, no box left", id);
        return nullptr;
    }
    DropBoxInfo info;
    info.id = id;
    info.dropBoxId = dropBoxId;
    info.remainTime = static_cast<float>(holdTime);
    // The hold time becomes a fixed moment: 300 seconds from 12:00:00 gives 12:05:00.
    const int64_t due = engine::WallClock::AddSeconds(engine::WallClock::Now(), holdTime);
    ud->AddDropBox(id, pos.x, pos.y, pos.z, info, due);

    ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr;
    const engine::TemplateRef tpl = res ? res->GetItemDropObj(ItemType::DropItemBox) : engine::TemplateRef{};
    if (tpl.empty()) {
        engine::Log::Info("drop box model null !!! : box {}", dropBoxId);
        return nullptr;
    }
    engine::InstantiateOptions o;
    o.parent = parent;
    o.position = pos;
    engine::GameObject* go = engine::Instantiate(tpl, o);
    Item_DropBox* box = go ? go->GetComponent<Item_DropBox>() : nullptr;
    if (!box) {
        engine::Log::Info("Item_DropBox null !!! : {}", tpl.path);
        // An instance without the pickup component could not be initialised, so it is removed
        // again.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    // The time left is worked out from the saved expiry, so the pickup and its record agree.
    box->InitDropBox(id, info, PickupCommon::SecondsUntil(due));
    return box;
}

}  // namespace game
