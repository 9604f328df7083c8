/*
 * Puts the saved drops and drop boxes back into a stage. Both walks build an object for each
 * usable record and start it with the time it has left, and they delete records that can no longer
 * become an object. Drops are timed by the play clock and boxes by the wall clock, which is why a
 * drop's record is rewritten with a new expiry while a box's record stays as it is.
 */
#include "game/stage/PickupRestore.h"

#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "game/core/ResourcesManager.h"
#include "game/core/TimeManager.h"
#include "game/data/TableDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_Drop.h"
#include "game/stage/Item_DropBox.h"
#include "game/stage/PickupCommon.h"
#include "game/stage/Stage.h"

#include <cmath>

namespace game {

namespace {
// Gives null when the manager, the template, the new object or its C component is missing. An
// object without the component is destroyed, so the caller has only the record left to deal with.
template <class C>
C* Build(Stage& stage, ItemType type, const engine::Vec3& pos) {
    ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr;
    const engine::TemplateRef tpl = res ? res->GetItemDropObj(type) : engine::TemplateRef{};
    if (tpl.empty()) return nullptr;
    engine::InstantiateOptions o;
    o.parent = stage.transform();
    o.position = pos;
    engine::GameObject* go = engine::Instantiate(tpl, o);
    C* c = go ? go->GetComponent<C>() : nullptr;
    if (!c && go) engine::Destroy(go);
    return c;
}
}  // namespace

void PickupRestore::RestoreDrops(Stage& stage) {
    UserDataManager* ud = UserDataManager::instance();
    // Both clock values are read once before the walk, so all drops move by the same shift and
    // keep the gaps between their expiries.
    const int savedPlayTime = ud->gamePlayTime.playTime;
    const float playTime = TimeManager::IsInstance() ? TimeManager::instance()->gamePlayTime : 0.f;
    // A copy: a record whose model is gone is removed while walking.
    const std::vector<DropItemData> records = ud->dropItemData.DropItemDatas;
    for (const DropItemData& r : records) {
        const engine::Vec3 pos(r.posX, r.posY, r.posZ);
        Item_Drop* drop = Build<Item_Drop>(stage, r.itemInfo.ItemType, pos);
        if (!drop) {
            engine::Log::Info("saved drop {} (item type {}) has no drop model, removed", r.dataId,
                              static_cast<int>(r.itemInfo.ItemType));
            ud->RemoveDropItem(r.dataId);
            continue;
        }
        // A record expiring at 130 with a saved play time of 100 has 30 left; if this run's clock
        // stands at 4.8, the new expiry is 4 + 30 = 34. A negative rest is not filtered out here:
        // the drop is built and its countdown removes it at the first step.
        const int remain = r.time - savedPlayTime;
        drop->Init(r.dataId, r.itemInfo, static_cast<float>(remain));
        // The play clock starts from 0 in every run: the record's expiry moves onto this
        // run's clock, or the next start would measure it against a smaller saved time
        // and the drop would outlive its hold time.
        ud->AddDropItem(r.dataId, pos.x, pos.y, pos.z, r.itemInfo, static_cast<int>(std::trunc(playTime)) + remain);
    }
}

void PickupRestore::RestoreDropBoxes(Stage& stage) {
    UserDataManager* ud = UserDataManager::instance();
    TableDataManager* tables = TableDataManager::instance();
    // A copy again, because the checks below remove records during the walk.
    const std::vector<DropBoxData> records = ud->dropBoxData.DropBoxDatas;
    for (const DropBoxData& r : records) {
        // Time that passed while the game was closed counts too, so a box can expire without being
        // built.
        if (engine::WallClock::IsPassed(r.time)) {
            ud->RemoveDropBox(r.dataId);
            continue;
        }
        // A box without rows could not be opened, since GetDropBox gives up on it, and would only
        // lie there until its time ran out.
        if (!tables || !tables->GetDropBoxDatas(r.boxInfo.dropBoxId)) {
            engine::Log::Info("saved drop box {} names box {} without table rows, removed", r.dataId, r.boxInfo.dropBoxId);
            ud->RemoveDropBox(r.dataId);
            continue;
        }
        // All boxes share one template; InitDropBox then picks the model that fits the box id.
        Item_DropBox* box = Build<Item_DropBox>(stage, ItemType::DropItemBox, engine::Vec3(r.posX, r.posY, r.posZ));
        if (!box) {
            engine::Log::Info("saved drop box {} has no drop-box model, removed", r.dataId);
            ud->RemoveDropBox(r.dataId);
            continue;
        }
        box->InitDropBox(r.dataId, r.boxInfo, PickupCommon::SecondsUntil(r.time));
    }
}

}  // namespace game
