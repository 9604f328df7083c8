#pragma once
// Spawn point of a supply box. When its group opens it builds the box 10 units above its
// place (or above where a saved, emptied box stood) and lets it fall; the marker's own
// contents configure the box, never the saved ones.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/core/RecordFields.h"
#include "game/save/StageObjectSaveData.h"

template <>
struct engine::ExternalReflect<game::SupplyBoxInfo> {
    static void Reflect(engine::Fields<game::SupplyBoxInfo>& f) {
        f("id", &game::SupplyBoxInfo::id)("respawnTime", &game::SupplyBoxInfo::respawnTime)(
            "dropItemInfos", &game::SupplyBoxInfo::dropItemInfos);
    }
};

namespace game {

class Item_SupplyBox;

class StageSupplyBox : public engine::Component {
public:
    SupplyBoxInfo supplyBoxInfo;
    int supplyBoxId = 0;
    engine::Ref<Item_SupplyBox> spawned;

    static void Reflect(engine::Fields<StageSupplyBox>& f) { f("supplyBoxInfo", &StageSupplyBox::supplyBoxInfo); }

    void Awake() override;
    void Init();
};

}  // namespace game
