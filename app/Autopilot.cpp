#include "app/Autopilot.h"

#include "engine/input/Input.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/scene/Log.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyPrison.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/quest/QuestTargets.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIManager.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace app {

namespace {
game::Stage* CurrentStage() {
    auto* sm = game::StageManager::IsInstance() ? game::StageManager::instance() : nullptr;
    return sm ? sm->CurrentStage() : nullptr;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t Quant(float f) { return static_cast<uint64_t>(static_cast<int64_t>(f * 1000.f)); }

// The built repair station nearest the tank, if the stage has one: it mends the tank far
// faster than waiting does, and out of reach of the enemies that keep coming back.
std::optional<engine::Vec3> RepairStation(game::Stage& stage, const engine::Vec3& from) {
    if (!game::UserDataManager::instance()->IsBuildingData(engine::EnumName(game::BuildType::Repair))) return std::nullopt;
    engine::Transform* t = game::QuestTargets::Building(stage, game::BuildType::Repair, from);
    if (!t) return std::nullopt;
    return t->position();
}
}  // namespace

game::Stage* Autopilot::LiveStage() const {
    if (game::Stage* s = CurrentStage()) return s;
    return stage_.Get();
}

game::Enemy* Autopilot::PickTarget(const engine::Vec3& from) const {
    game::Stage* stage = LiveStage();
    if (!stage) return nullptr;
    game::Enemy* best = nullptr;
    float bestD = 1e30f;
    for (auto& ref : stage->enemyList) {
        game::Enemy* e = ref.Get();
        if (!e || e->isDie || !e->gameObject()->activeInHierarchy()) continue;
        float d = glm::length(e->transform()->position() - from);
        if (d < bestD) {
            bestD = d;
            best = e;
        }
    }
    return best;
}

std::optional<engine::Vec3> Autopilot::FightGoal(game::Player& player, bool& hold) {
    const engine::Vec3 pos = player.transform()->position();
    hold = false;
    // On the way to a boss or a prison the escort is cleared first: the turret takes enemies
    // before anything else, and a tank that drives on while they shoot arrives half broken.
    // Once the target itself is in reach (a boss then fires back) its own fight goes on.
    const bool escort = questTarget_ && player.NearEnemy() && !questTarget_->inRange &&
                        (questTarget_->kind == AutopilotTargets::Kind::Boss || questTarget_->kind == AutopilotTargets::Kind::Prison);
    if (questTarget_ && !escort) {
        const AutopilotTargets::Target& t = *questTarget_;
        const float d = glm::length(engine::Vec2(t.position.x - pos.x, t.position.z - pos.z));
        switch (t.kind) {
            case AutopilotTargets::Kind::Boss:
                // Hidden until the quest's camera shows it: wait near where it will rise.
                if (!t.appeared) {
                    hold = d < bossWaitDistance;
                    return t.position;
                }
                if (auto g = boss_.Goal(*scene(), player, t.position, t.health, engine::Time::deltaTime())) return g;
                // Out of the boss's reach to mend before (or between) its rounds.
                if (game::Stage* stage = LiveStage())
                    if (auto station = RepairStation(*stage, pos)) return station;
                hold = true;
                return pos;
            case AutopilotTargets::Kind::Vehicle:
                hold = d < truckHoldDistance;
                return t.meet;
            case AutopilotTargets::Kind::SupplyBox:
                return t.position;  // driven over, not shot
            default:
                hold = d < engageDistance;
                return t.position;
        }
    }
    // The quest counts nothing here: what lies near first, then the nearest enemy.
    if (player.HasNoNearTarget())
        if (auto pickup = pickups_.Goal(pos)) return pickup;
    game::Enemy* target = target_.Get();
    if (!target || target->isDie || replanTimer_ <= 0) {
        target = PickTarget(pos);
        target_.Reset(target);
    }
    if (!target) return std::nullopt;
    const engine::Vec3 at = target->transform()->position();
    hold = glm::length(engine::Vec2(at.x - pos.x, at.z - pos.z)) < engageDistance;
    return at;
}

engine::Vec2 Autopilot::Steer(game::Player& player) {
    const float dt = engine::Time::deltaTime();
    engine::Vec3 pos = player.transform()->position();
    replanTimer_ -= dt;
    // The quest's place (a building) comes first; then the fight or what lies near.
    bool hold = false;
    std::optional<engine::Vec3> wanted = questGoal_ ? questGoal_ : FightGoal(player, hold);
    // A building's screen opens as the tank enters its zone; a tank that came in while
    // another screen was up stands in the zone with nothing open, and backs out to come in
    // again the way it came.
    if (questGoal_) {
        const float d = glm::length(engine::Vec2(questGoal_->x - pos.x, questGoal_->z - pos.z));
        if (d > zoneExit) approachFrom_ = pos;
        if (backOutTimer_ > 0) {
            backOutTimer_ -= dt;
            wanted = approachFrom_;
        } else if (d < zoneParked && (parkedTimer_ += dt) > parkedWait) {
            parkedTimer_ = 0;
            backOutTimer_ = backOutTime;
        } else if (d >= zoneParked) {
            parkedTimer_ = 0;
        }
    } else {
        backOutTimer_ = parkedTimer_ = 0;
    }
    if (!wanted) return {0, 0};
    // Held in range with no shot going out (scenery in the line of fire): closing in finds
    // another line.
    if (hold && s_.shots == heldShots_) {
        if ((heldTimer_ += dt) > holdNoShot) {
            heldTimer_ = 0;
            closeInTimer_ = closeInTime;
        }
    } else {
        heldTimer_ = 0;
        heldShots_ = s_.shots;
    }
    if (closeInTimer_ > 0) {
        closeInTimer_ -= dt;
        hold = false;
    }
    if (hold) {
        path_.clear();
        return {0, 0};  // in range: hold still and let the turret fire
    }
    engine::Vec3 goal = *wanted;
    // A goal that moved (a new pickup, a truck further on its route) is planned anew.
    if (!lastGoal_ || glm::length(goal - *lastGoal_) > replanDistance) replanTimer_ = 0;
    if (replanTimer_ <= 0 || path_.empty()) {
        replanTimer_ = replanInterval;
        lastGoal_ = goal;
        path_.clear();
        if (auto* nav = scene()->FindSystem<engine::NavMeshWorld>(); nav && nav->hasMesh()) {
            // A goal off the mesh (a point beside a boss, inside scenery) is met at the
            // nearest ground the tank can drive on.
            if (auto onMesh = nav->SamplePosition(goal, goalSnap)) goal = *onMesh;
            engine::NavPath p = nav->FindPath(pos, goal);
            if (p.status != engine::NavPathStatus::None) path_ = p.corners;
        }
        if (path_.empty()) path_ = {goal};
    }
    while (path_.size() > 1) {
        engine::Vec3 d = path_.front() - pos;
        d.y = 0;
        if (glm::length(d) > 1.0f) break;
        path_.erase(path_.begin());
    }
    engine::Vec3 d = path_.front() - pos;
    d.y = 0;
    if (glm::length(d) < 1e-3f) return {0, 0};
    d = glm::normalize(d);
    // Stuck against something the mesh does not know (another tank): slide sideways a moment.
    float moved = glm::length(engine::Vec2(pos.x - lastPos_.x, pos.z - lastPos_.z));
    lastPos_ = pos;
    if (unstickTimer_ > 0) {
        unstickTimer_ -= dt;
        engine::Vec3 side(d.z * unstickSign_, 0, -d.x * unstickSign_);
        d = glm::normalize(d * 0.3f + side);
    } else if (dt > 0 && moved / dt < 0.3f) {
        stuckTimer_ += dt;
        if (stuckTimer_ > 1.f) {
            stuckTimer_ = 0;
            unstickTimer_ = 0.8f;
            unstickSign_ = -unstickSign_;
            replanTimer_ = 0;
        }
    } else {
        stuckTimer_ = 0;
    }
    return {d.x, d.z};  // the stick's up is the world's +z, its right +x
}

void Autopilot::PressPlay() {
    if (playPress_.busy()) {
        playPress_.Step();
        return;
    }
    game::UILobby* lobby = game::UIManager::IsInstance() ? game::UIManager::instance()->GetLobbyUI() : nullptr;
    if (!lobby || !lobby->IsShown()) return;
    lobby->holdAutoStart = true;
    playPress_.BeginIfReachable(lobby->startPlayButton.Get());
}

void Autopilot::Update() {
    if (wallStart_ < 0) wallStart_ = engine::Time::realtimeSinceStartup();
    PressPlay();
    revival_.Step(engine::Time::deltaTime());
    ads_.Step();
    ++s_.frames;
    // The run's real length: the seconds an ad stands the game still are part of it.
    s_.seconds += engine::Time::unscaledDeltaTime();
    if (game::Stage* live = CurrentStage()) stage_.Reset(live);
    Observe();
    if (game::Stage* s = LiveStage()) pickups_.Observe(*scene(), *s, engine::Time::deltaTime());
    engine::Vec2 stick{0, 0};
    game::Stage* stage = LiveStage();
    game::Player* player = stage ? stage->GetPlayer() : nullptr;
    questTarget_.reset();
    if (stage && player && CurrentStage()) {
        const game::QuestData* q = stage->questCurrentData;
        questTarget_ = targets_.Pick(*stage, q, player->transform()->position(), engine::Time::deltaTime());
        quest_.SetStarved(AutopilotTargets::KindOf(q) != AutopilotTargets::Kind::None && !questTarget_);
    }
    // Between stages only the stage-clear screen and the map are played.
    const bool between = stages_.Step(*scene(), s_.seconds, engine::Time::unscaledDeltaTime());
    const bool onScreen = between || (stage && CurrentStage() &&
                                      (shop_.Step(*stage) || crew_.Step(*stage, engine::Time::deltaTime()) ||
                                       quest_.Step(*stage, s_.seconds)));
    questGoal_ = stage && CurrentStage() && !between ? quest_.Goal(*stage) : std::nullopt;
    if (!onScreen && player && player->gameObject()->activeInHierarchy()) stick = Steer(*player);
    engine::Input::InjectGamepadStick(stick);
}

void Autopilot::Observe() {
    game::Stage* stage = LiveStage();
    if (!stage) return;
    for (auto& ref : stage->enemyList) {
        game::Enemy* e = ref.Get();
        if (!e) continue;
        int id = e->GetInstanceID();
        bool dead = e->isDie;
        auto it = enemyDead_.find(id);
        if (it != enemyDead_.end() && !it->second && dead) ++s_.kills[engine::EnumName(e->enemyInfo.enemyType)];
        enemyDead_[id] = dead;
        if (game::TankHealth* h = e->tankHealth.Get()) {
            auto hp = enemyHp_.find(id);
            if (hp != enemyHp_.end() && h->m_CurrentHealth < hp->second) s_.damageDealt += hp->second - h->m_CurrentHealth;
            enemyHp_[id] = h->m_CurrentHealth;
        }
    }
    auto downs = [&](auto& list, auto&& onDown) {
        for (auto& ref : list) {
            auto* c = ref.Get();
            if (!c) continue;
            const bool dead = c->isDie;
            auto [it, fresh] = enemyDead_.try_emplace(c->GetInstanceID(), dead);
            if (!fresh && !it->second && dead) onDown(*c);
            it->second = dead;
        }
    };
    downs(stage->supplyVehicleList, [&](game::EnemyVehicle&) { ++s_.trucks; });
    downs(stage->prisonList, [&](game::EnemyPrison&) { ++s_.prisons; });
    downs(stage->enemyBossList, [&](game::EnemyBoss& b) {
        const std::string kind = engine::EnumName(b.bossInfo.bossType);
        ++s_.bossKills[kind];
        engine::Log::Info("autopilot: boss {} down at {:.1f} s (stage {})", kind, s_.seconds,
                          game::StageManager::instance()->currentStageNo);
    });
    if (game::Player* p = stage->GetPlayer()) {
        if (game::TankHealth* h = p->GetComponent<game::TankHealth>()) {
            if (playerHp_ >= 0 && h->m_CurrentHealth < playerHp_) s_.damageTaken += playerHp_ - h->m_CurrentHealth;
            playerHp_ = h->m_CurrentHealth;
        }
        // The tank's own flag, not the health record's: dying resets the item abilities,
        // which refills the record (and clears its dead mark) in the same frame.
        if (p->isDie && !playerDead_) ++s_.deaths;
        playerDead_ = p->isDie;
    }
    // One shot per start of the tank's fire clip: its event creates the volley. Watching
    // the clip is cheap, where scanning the scene for bullets every frame was not.
    if (game::Player* p = stage->GetPlayer()) {
        const bool firing = p->IsPlayFireAni();
        if (firing && !wasFiring_) ++s_.shots;
        wasFiring_ = firing;
    }
}

Autopilot::Summary Autopilot::summary() const {
    Summary s = s_;
    double wall = wallStart_ < 0 ? 0 : engine::Time::realtimeSinceStartup() - wallStart_;
    s.fps = wall > 0 ? static_cast<double>(s.frames) / wall : 0;
    s.pickups = pickups_.tally();
    s.quests = quest_.claimed();
    s.soldiersOwned = crew_.owned();
    s.soldiersEquipped = crew_.equipped();
    s.stageClears = stages_.clears();
    s.bossRetreats = boss_.retreats();
    return s;
}

std::string Autopilot::SummaryJson() const {
    Summary s = summary();
    nlohmann::ordered_json j;
    j["seconds"] = std::round(s.seconds * 100) / 100;
    j["kills"] = nlohmann::ordered_json::object();
    for (const char* kind : {"Tank", "FacilityTurret", "Robot"}) j["kills"][kind] = s.kills.count(kind) ? s.kills.at(kind) : 0;
    int total = 0;
    for (auto& [k, v] : s.kills) total += v;
    j["killsTotal"] = total;
    j["shots"] = s.shots;
    j["damageDealt"] = std::round(s.damageDealt * 10) / 10;
    j["damageTaken"] = std::round(s.damageTaken * 10) / 10;
    j["deaths"] = s.deaths;
    j["goldCollected"] = s.pickups.gold;
    j["oilCollected"] = s.pickups.oil;
    j["gemsCollected"] = s.pickups.gems;
    j["boxesOpened"] = s.pickups.boxesOpened;
    j["cargoFull"] = s.pickups.cargoFull;
    j["quests"] = nlohmann::ordered_json::array();
    for (const AutopilotQuest::Claimed& c : s.quests)
        j["quests"].push_back({{"stage", c.stage}, {"id", c.id}, {"seconds", std::round(c.seconds * 10) / 10}});
    j["bossKills"] = nlohmann::ordered_json::object();
    for (const char* kind : {"Shark", "Bear", "Trex"}) j["bossKills"][kind] = s.bossKills.count(kind) ? s.bossKills.at(kind) : 0;
    j["trucks"] = s.trucks;
    j["prisons"] = s.prisons;
    j["bossRetreats"] = s.bossRetreats;
    j["stageClears"] = nlohmann::ordered_json::array();
    for (const AutopilotStages::Clear& c : s.stageClears)
        j["stageClears"].push_back({{"stage", c.stage},
                                    {"seconds", std::round(c.seconds * 10) / 10},
                                    {"duration", std::round(c.duration * 10) / 10}});
    j["soldiersOwned"] = s.soldiersOwned;
    j["soldiersEquipped"] = s.soldiersEquipped;
    j["fps"] = std::round(s.fps);
    j["worldHash"] = WorldHash();
    return j.dump();
}

uint64_t Autopilot::WorldHash() const {
    uint64_t h = 1469598103934665603ull;
    game::Stage* stage = LiveStage();
    if (!stage) return h;
    if (game::Player* p = stage->GetPlayer()) {
        engine::Vec3 v = p->transform()->position();
        h = Mix(Mix(Mix(h, Quant(v.x)), Quant(v.y)), Quant(v.z));
        if (auto* th = p->GetComponent<game::TankHealth>()) h = Mix(h, Quant(th->m_CurrentHealth));
    }
    for (auto& ref : stage->enemyList) {
        game::Enemy* e = ref.Get();
        if (!e) continue;
        engine::Vec3 v = e->transform()->position();
        h = Mix(Mix(Mix(h, Quant(v.x)), Quant(v.y)), Quant(v.z));
        h = Mix(h, e->isDie ? 1 : 0);
        if (auto* th = e->tankHealth.Get()) h = Mix(h, Quant(th->m_CurrentHealth));
    }
    return Mix(Mix(h, static_cast<uint64_t>(s_.shots)), static_cast<uint64_t>(s_.deaths));
}

void Autopilot::OnApplicationQuit() {
    if (printed) return;
    printed = true;
    std::printf("%s\n", SummaryJson().c_str());
    std::fflush(stdout);
}

}  // namespace app
