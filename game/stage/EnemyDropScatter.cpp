/*
 * Hands out what an enemy dropped. Scatter walks the list: gold and oil become pickups on the
 * ground through SpawnDrop, while gems, badges and keys go straight to the user data. SpawnDrop
 * saves a record only once the pickup exists, so a missing model leaves nothing behind.
 */
#include "game/stage/EnemyDropScatter.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/core/TimeManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_Drop.h"

#include <cmath>

namespace game {

Item_Drop* EnemyDropScatter::SpawnDrop(engine::Transform* parent, const engine::Vec3& pos, const DropItemInfo& info,
                                       int holdTime) {
    ResourcesManager* res = ResourcesManager::IsInstance() ? ResourcesManager::instance() : nullptr;
    const engine::TemplateRef tpl = res ? res->GetItemDropObj(info.ItemType) : engine::TemplateRef{};
    if (tpl.empty()) {
        engine::Log::Info("item drop model null !!! : {}", static_cast<int>(info.ItemType));
        return nullptr;
    }
    engine::InstantiateOptions o;
    o.parent = parent;
    o.position = pos;
    engine::GameObject* go = engine::Instantiate(tpl, o);
    Item_Drop* drop = go ? go->GetComponent<Item_Drop>() : nullptr;
    if (!drop) {
        engine::Log::Info("Item_Drop null !!! : {}", tpl.path);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    UserDataManager* ud = UserDataManager::instance();
    // The next id follows the last saved one, so a last id of 120 gives 121.
    const int id = ud->GetDropItemLastId() + 1;
    const float playTime = TimeManager::IsInstance() ? TimeManager::instance()->gamePlayTime : 0.f;
    // The expiry is a moment in whole seconds of play time: at 83.7 seconds a hold of 30 gives
    // 113. The pickup itself gets the plain duration of 30.
    const int expiry = static_cast<int>(std::trunc(playTime)) + holdTime;
    ud->AddDropItem(id, pos.x, pos.y, pos.z, info, expiry);
    drop->Init(id, info, static_cast<float>(holdTime));
    return drop;
}

// The list and the owner's name are taken by value because the coroutine goes on after its caller
// returns and needs them across the waits.
engine::Routine EnemyDropScatter::Scatter(engine::Ref<engine::Transform> enemyTr, std::vector<DropItemInfo> drops,
                                          int holdTime, std::string owner) {
    UserDataManager* ud = UserDataManager::instance();
    for (size_t i = 0; i < drops.size(); ++i) {
        const DropItemInfo& d = drops[i];
        switch (d.ItemType) {
            case ItemType::Gold:
            case ItemType::Oil: {
                // Fetched again for each pickup, since the enemy may have gone during the last
                // wait.
                engine::Transform* enemy = enemyTr.Get();
                if (!enemy) co_return;  // the enemy went with its stage
                // The two offsets are drawn separately, so pickups land within a square centred on
                // the enemy, up to kSpread away along each axis.
                const float rx = engine::Random::Range(-kSpread, kSpread);
                const float rz = engine::Random::Range(-kSpread, kSpread);
                const engine::Vec3 at = enemy->position();
                SpawnDrop(enemy->parent(), engine::Vec3(at.x + rx, at.y + kLift, at.z + rz), d, holdTime);
                // Only gold and oil wait, so pickups appear one after another while the other
                // rewards are added without a pause.
                co_await engine::WaitGameTime{kInterval};
                break;
            }
            case ItemType::Gem: ud->AddGem(d.DropAmount, false); break;
            case ItemType::Badge: ud->SetItemData_Badge(d.DropAmount); break;
            case ItemType::Key: ud->SetItemData_Key(d.DropAmount); break;
            case ItemType::None: break;
            default:
                // An unsupported type is logged with its owner and position in the list, and the
                // loop goes on with the next entry.
                engine::Log::Info("drop item type not droppable, skipped !!! : {} entry {} (type {})", owner, i,
                                  static_cast<int>(d.ItemType));
                break;
        }
    }
}

}  // namespace game
