/*
 * Builds a supply box above its marker, or above the position in its save record, and passes it
 * the marker's contents with the saved time. Markers without contents and a missing box model end
 * in a log line and no box.
 */
#include "game/stage/StageSupplyBox.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "game/core/ResourcesManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_SupplyBox.h"

namespace game {

void StageSupplyBox::Awake() {
    // The marker's mesh is an editing aid only.
    if (auto* mr = GetComponent<engine::MeshRenderer>()) mr->SetEnabled(false);
}

void StageSupplyBox::Init() {
    supplyBoxId = supplyBoxInfo.id;
    // Checked before the save and the model are looked up, so an empty marker costs nothing more;
    // supplyBoxId is already set by then.
    if (supplyBoxInfo.dropItemInfos.empty()) {
        engine::Log::Info("StageSupplyBox without contents, skipped !!! : {} (id {})", gameObject()->name(), supplyBoxId);
        return;
    }
    UserDataManager* ud = UserDataManager::instance();
    const SupplyBoxData* record = ud->GetSupplyBoxData(supplyBoxId);

    ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr;
    // A missing resources manager yields an empty template, so it takes the same exit as a missing
    // model.
    const engine::TemplateRef tpl = res ? res->GetItemDropObj(ItemType::SupplyBox) : engine::TemplateRef{};
    if (tpl.empty()) {
        engine::Log::Info("StageSupplyBox supply box model null !!! : {}", gameObject()->name());
        return;
    }
    engine::InstantiateOptions o;
    o.parent = transform()->parent();
    // The record replaces the place alone: the parent still comes from the marker.
    const engine::Vec3 base = record ? engine::Vec3(record->posX, record->posY, record->posZ) : transform()->position();
    // With the drop height of 10, a place at y = 2 puts the box at y = 12.
    o.position = base + engine::Vec3(0, Item_SupplyBox::kDropHeight, 0);
    engine::GameObject* go = engine::Instantiate(tpl, o);
    if (!go) return;
    Item_SupplyBox* box = go->GetComponent<Item_SupplyBox>();
    if (!box) {
        engine::Log::Info("StageSupplyBox Item_SupplyBox null !!! : {} ({})", gameObject()->name(), tpl.path);
        engine::Destroy(go);
        return;
    }
    // A time of 0 stands for a box with no save record.
    box->InitSupplyBox(supplyBoxId, supplyBoxInfo, record ? record->time : 0);
    spawned.Reset(box);
}

}  // namespace game
