/*
 * Turns snapshots of the saved totals, the cargo state and the boxes into running tallies, and
 * keeps a list of positions to steer by. Observe compares current values with those kept from the
 * previous call, then rebuilds the positions only when the scan timer runs out. Track fills the
 * box list that Observe walks, and Nearest reads what the last scan left, so it finds nothing
 * until Observe has run.
 */
#include "app/AutopilotPickups.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Item_Drop.h"
#include "game/stage/Item_DropBox.h"
#include "game/stage/Item_SupplyBox.h"
#include "game/stage/Stage.h"

#include <algorithm>

namespace app {

void AutopilotPickups::Observe(engine::Scene& scene, game::Stage& stage, float dt) {
    game::UserDataManager* ud = game::UserDataManager::instance();
    // Collected = rises of the saved totals (nothing spends them during an autopilot run
    // but a revival, which only lowers oil).
    auto rise = [](int& last, int now, int& into) {
        // The -1 start makes the first call only set the baseline. Totals of 100, 130, 90, 95 then
        // add 30, 0 and 5.
        if (last >= 0 && now > last) into += now - last;
        last = now;
    };
    rise(lastGold_, ud->Gold(), tally_.gold);
    rise(lastOil_, ud->Oil(), tally_.oil);
    rise(lastGem_, ud->Gem(), tally_.gems);
    const bool full = stage.IsCargoFull();
    if (full && !wasFull_) ++tally_.cargoFull;
    wasFull_ = full;

    for (auto& ref : stage.supplyBoxList) Track(nullptr, ref.Get());
    for (auto it = boxes_.begin(); it != boxes_.end();) {
        bool gone = false, taken = false;
        if (game::Item_DropBox* b = it->drop.Get()) {
            taken = b->isGet;
            // Kept for the branch below, which can no longer ask the box once it is gone.
            it->remain = b->remainTime;
        } else if (game::Item_SupplyBox* s = it->supply.Get()) {
            taken = s->isGet;
        } else {
            gone = true;
            // A drop box whose time had not run out was opened; a supply box only leaves
            // the stage when it is a one-shot box being taken.
            taken = it->isDrop ? it->remain > 1.f : true;
        }
        // Counts the change from closed to taken, so a box that stays taken for many frames adds
        // one.
        if (taken && it->closed) ++tally_.boxesOpened;
        it->closed = !taken;
        if (gone) {
            it = boxes_.erase(it);
        } else {
            ++it;
        }
    }

    scanTimer_ -= dt;
    if (scanTimer_ > 0) return;
    scanTimer_ = scanInterval;
    spots_.clear();
    for (game::Item_Drop* d : scene.FindObjectsOfType<game::Item_Drop>()) {
        if (d->isAllGet || !d->hasInfo || d->remainTime <= 0) continue;
        if (d->GetDropItemInfo().ItemType == game::ItemType::Oil && full) continue;
        spots_.push_back(d->transform()->position());
    }
    for (game::Item_DropBox* b : scene.FindObjectsOfType<game::Item_DropBox>()) {
        if (!b->hasInfo || b->isGet) continue;
        spots_.push_back(b->transform()->position());
        Track(b, nullptr);
    }
    for (auto& ref : stage.supplyBoxList) {
        game::Item_SupplyBox* s = ref.Get();
        if (s && !s->isGet && s->remainRespawnTime <= 0) spots_.push_back(s->transform()->position());
    }
}

void AutopilotPickups::Track(game::Item_DropBox* drop, game::Item_SupplyBox* supply) {
    // Supply entries hold an empty drop ref, so without the null checks a null drop would match
    // them.
    for (const Seen& s : boxes_)
        if ((drop && s.drop.Get() == drop) || (supply && s.supply.Get() == supply)) return;
    Seen s;
    s.drop.Reset(drop);
    s.supply.Reset(supply);
    s.closed = supply ? !supply->isGet : true;
    s.remain = drop ? drop->remainTime : 0;
    s.isDrop = drop != nullptr;
    boxes_.push_back(std::move(s));
}

std::optional<engine::Vec3> AutopilotPickups::Nearest(const engine::Vec3& from) const {
    std::optional<engine::Vec3> best;
    // Starting at the radius with a strict comparison leaves out spots at or beyond it. Height is
    // ignored: an offset of (3, 9, 4) counts as 5.
    float bestD = seekRadius;
    for (const engine::Vec3& p : spots_) {
        const float d = glm::length(engine::Vec2(p.x - from.x, p.z - from.z));
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

}  // namespace app
