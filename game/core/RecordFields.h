#pragma once
// Editor fields of the shared plain records, so spawn points and enemies can carry them in
// their templates.
#include "engine/scene/Reflect.h"
#include "game/data/AbilityInfo.h"
#include "game/data/DropItemInfo.h"

template <>
struct engine::ExternalReflect<game::AbilityInfo> {
    static void Reflect(engine::Fields<game::AbilityInfo>& f) {
        using A = game::AbilityInfo;
        f("maxHp", &A::maxHp)("damage", &A::damage)("speed", &A::speed)("respawnTime", &A::respawnTime)("cargo", &A::cargo)(
            "fireCount", &A::fireCount)("fireSpeed", &A::fireSpeed)("fireDelayTime", &A::fireDelayTime)(
            "hpRecovery", &A::hpRecovery)("skillDamage", &A::skillDamage)("skillDelayTime", &A::skillDelayTime);
    }
};

template <>
struct engine::ExternalReflect<game::DropItemInfo> {
    static void Reflect(engine::Fields<game::DropItemInfo>& f) {
        f("ItemType", &game::DropItemInfo::ItemType)("DropAmount", &game::DropItemInfo::DropAmount);
    }
};
