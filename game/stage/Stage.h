#pragma once
// The root component of a live stage: the player, the buildings and the registries the
// targeting and quest code search. (First cut: the members the player's tank reads.)
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"
#include "game/data/QuestData.h"

#include <map>

namespace game {

class Player;
class StageBuild;

class Stage : public engine::Component {
public:
    engine::Ref<Player> player;
    engine::Ref<StageBuild> build_Market;
    const QuestData* questCurrentData = nullptr;
    std::map<SoldierAbilityType, float> soldierAbilityInfo;
    bool _isMarketOpen = false;

    static void Reflect(engine::Fields<Stage>&) {}

    Player* GetPlayer() const { return player.Get(); }
    bool IsMarketOpen() const { return _isMarketOpen; }
    const QuestData* QuestCurrentData() const { return questCurrentData; }
    // The stage's soldier sum of one ability (0 when the map has no entry yet).
    float SoldierAbility(SoldierAbilityType t) const {
        auto it = soldierAbilityInfo.find(t);
        return it == soldierAbilityInfo.end() ? 0.f : it->second;
    }
};

}  // namespace game
