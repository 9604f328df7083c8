#pragma once
// What the enemy, truck and prison spawn points share: the stats of their level from the
// enemy table, and registering what they built with the stage once.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "game/data/AbilityInfo.h"
#include "game/data/DropItemInfo.h"
#include "game/data/GameEnums.h"

#include <algorithm>
#include <vector>

namespace game {

struct EnemyData;

class SpawnPointStats {
public:
    // Looks up the row (current stage, `type`, `level`). Without one everything stays as
    // the marker set it and null is returned. With one: a fresh ability record from the
    // row, the row's drop list (entries of type None left out) and its drop box when that
    // is not 0.
    static const EnemyData* Fill(EnemyType type, int level, AbilityInfo& ability, std::vector<DropItemInfo>& drops,
                                 int& dropItemBoxId);

    // Builds `tpl` at the marker's position as a child of the marker's parent. Null, logged
    // with the marker's name and `kind`, without a template or when it cannot be loaded.
    static engine::GameObject* BuildAt(const engine::Component& marker, const engine::TemplateRef& tpl, const char* kind);

    template <class T> static void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
        if (std::none_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; }))
            list.emplace_back(item);
    }
};

}  // namespace game
