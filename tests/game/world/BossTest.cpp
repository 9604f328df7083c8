// Bosses on the live stage, built by a spawn point placed in code in front of the player's
// tank from the shipped boss templates: the entrance through the quest camera, the firing
// rhythm, what holds their fire, and the return moment kept on the wall clock.
#include "WorldFixture.h"

#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/data/QuestData.h"
#include "game/enemy/BossWeapon.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/UIEnemyInfo.h"
#include "game/play/Bullet.h"
#include "game/play/BulletSkill.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/play/TankHealth.h"
#include "game/quest/QuestManager.h"
#include "game/quest/QuestTargets.h"
#include "game/ui/AddTargetInticatorCanvas.h"
#include "game/save/UserDataManager.h"
#include "game/services/RvManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageBoss.h"
#include "game/stage/StageGroup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace worldtest {
namespace {

using engine::Vec3;
using engine::WallClock;
using game::BossType;
using game::EnemyBoss;

// SetUp fixes the clock at this moment before the world is built, so return moments can be
// compared exactly: a kill with a respawn time of 300 s must save AddSeconds(kNow, 300), with no
// allowance for how long the test took.
constexpr int64_t kNow = 639'000'000'000'000'000;  // a fixed wall-clock moment (2025)

// The expectations below are worked out from these numbers: maxHp 5000 less a hit of 100 gives
// 4900, fireDelayTime 3 is the pause that splits bursts, hpRecovery 5 is one healing step and
// respawnTime 300 is the longest a boss may stay down. Change one here and those checks change
// with it.
game::AbilityInfo Ability(int fireCount) {
    game::AbilityInfo a;
    a.maxHp = 5000;
    a.damage = 10;
    a.skillDamage = 30;
    a.fireCount = fireCount;
    a.fireSpeed = 0.3f;
    a.fireDelayTime = 3.f;
    a.skillDelayTime = 0.6f;
    a.respawnTime = 300;
    a.hpRecovery = 5;
    return a;
}

// GoalLevel 1 matches the level Spawn gives its bosses, so the goal kind alone decides the match
// unless a test raises the level. Id and GoalAmount keep their defaults, so this quest serves
// target lookups and the camera flight, not progress counting.
game::QuestData BossQuest(game::QuestGoalType goal) {
    game::QuestData q;
    q.QuestType = game::QuestType::Kill;
    q.QuestGoalType = goal;
    q.GoalLevel = 1;
    return q;
}

// Gives each test a still wall clock, a finished opening flight and a stage where only the tank
// and the test's own bosses act. Bosses are placed by offsets from home, the tank's position once
// all that has settled.
class BossTest : public WorldTest {
protected:
    void SetUp() override {
        WallClock::SetNowForTests(kNow);
        WorldTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be asked for
        // here; going on would use a stage or player that may not exist.
        if (HasFatalFailure()) return;
        ReadQuestIntro();
        if (HasFatalFailure()) return;
        // The opening quest's camera flight (it sets off after a second) ends before the bosses come in.
        Run(1.2f);
        // The run of 1.2 s before this wait matters: asked at once, the camera would not be on the
        // quest yet, the wait would pass and the flight would start in the middle of the test.
        ASSERT_TRUE(RunUntil([] { return game::CameraController::instance()->GetCameraType() != game::CameraType::Quest; }, 8));
        // Only the bosses and the tank fight: the stage's own enemies stand aside.
        for (auto& r : stage()->enemyList)
            if (game::Enemy* e = r.Get()) e->gameObject()->SetActive(false);
        // The flag covers bosses as well as the tank, so a test that needs a hit to land lifts it
        // around that hit. Calling OnDie directly does not depend on it.
        game::GamePlayManager::instance()->isDamageOff = true;  // nobody dies mid-test
        home = player()->transform()->position();
    }
    void TearDown() override {
        // The world goes first, while the clock is still fixed; only then is the override dropped,
        // so it does not leak into later tests of the same process.
        WorldTest::TearDown();
        WallClock::SetNowForTests(std::nullopt);
    }

    // A boss spawn point as the stage generator writes one, opened as its group opens it.
    EnemyBoss* Spawn(BossType type, int id, const Vec3& at, const game::AbilityInfo& a, const std::string& tpl = "") {
        // The marker hangs under group 1, which is also where the broken spawn point test looks
        // for leftovers.
        engine::GameObject* go = engine::Scene::Current()->CreateGameObject("BossMarker", Group(1)->transform());
        go->transform()->SetPosition(at);
        marker = go->AddComponent<game::StageBoss>();
        game::BossInfo& info = marker->bossInfo;
        info.Id = id;
        info.bossType = type;
        // Without tpl the path follows from the boss type, as in Prefab/Enemy/Boss_Shark; a given
        // tpl replaces it, which lets a test point at a template that cannot make a boss.
        info.boss.path = tpl.empty() ? "Prefab/Enemy/Boss_" + engine::EnumName(type) : tpl;
        info.level = 1;
        info.abilityInfo = a;
        // Init builds the boss from bossInfo, so every field has to be filled before it. The
        // result is null when no boss could be built, hence the ASSERT_NE after each ordinary
        // spawn.
        marker->Init();
        return marker->spawned.Get();
    }
    // A boss that was shown before: alive at once, as after a rebuild of the stage.
    EnemyBoss* SpawnShown(BossType type, int id, const Vec3& at, const game::AbilityInfo& a) {
        // The id must be in the save before Spawn runs Init, or the boss would start hidden and
        // wait for its entrance.
        game::UserDataManager::instance()->AddBossId(id);
        return Spawn(type, id, at, a);
    }
    // The EnemyBoss object exists and is active even while the boss is unseen or fallen; what gets
    // switched is the body object it points to, and a missing body counts as not shown.
    static bool BodyShown(EnemyBoss* b) { return b->boss && b->boss->activeSelf(); }

    Vec3 home{0};
    game::StageBoss* marker = nullptr;
};

TEST_F(BossTest, StaysHiddenUntilTheQuestCameraShowsItThenRisesOnce) {
    EnemyBoss* boss = Spawn(BossType::Shark, 1, home + Vec3(0, 0, 7), Ability(3));
    ASSERT_NE(boss, nullptr);
    const game::QuestData quest = BossQuest(game::QuestGoalType::BossShark);
    EXPECT_FALSE(boss->isBossAppear);
    EXPECT_FALSE(BodyShown(boss));
    Run(2);  // the tank has it in range all along
    EXPECT_FALSE(BodyShown(boss)) << "an unseen boss does not give itself away";
    EXPECT_EQ(boss->bossWeapon->currentFireCount, 3) << "an unseen boss does not fire";
    // The last argument chooses who is asking. With true only a boss that has come in counts, as
    // the marker needs; with false a hidden one is found too, as the camera needs, since its
    // flight is what brings the boss in.
    EXPECT_EQ(game::QuestTargets::Boss(*stage(), quest, home, true), nullptr) << "no marker points at an unseen boss";
    EXPECT_EQ(game::QuestTargets::Boss(*stage(), quest, home, false), boss) << "the camera still finds it";

    game::DamageInfo shell;
    shell.tag = "Player";
    shell.targetTag = "Enemy";
    shell.damage = 100;
    const Vec3 at = boss->transform()->position() + Vec3(0, 1, 0);
    game::DamageBodiesAround(at, 3, ~0, shell);
    EXPECT_EQ(boss->tankHealth->m_CurrentHealth, 5000.f) << "a shell bursting at the unseen boss passes it by";

    // This call is not a plain getter: it starts the entrance and returns its length in seconds. A
    // second call returns 0 and starts nothing, as checked further down.
    const float rise = boss->BossAppearTime();
    EXPECT_GT(rise, 1.f);
    EXPECT_TRUE(game::RvManager::instance()->isBossAppear) << "no interstitial during the entrance";
    // The body appears early in the rise, but isBossAppear turns true only at its end. The two
    // runs add up to the rise plus 0.3 s, just past that end.
    Run(0.3f);
    EXPECT_TRUE(BodyShown(boss));
    EXPECT_FALSE(boss->isBossAppear) << "still rising";
    Run(rise);
    EXPECT_TRUE(boss->isBossAppear);
    EXPECT_FALSE(game::RvManager::instance()->isBossAppear);
    EXPECT_EQ(game::QuestTargets::Boss(*stage(), quest, home, true), boss);
    EXPECT_TRUE(game::UserDataManager::instance()->IsGetBossId(1)) << "a rebuilt stage shows it at once";
    EXPECT_EQ(boss->BossAppearTime(), 0.f) << "the entrance is played once";
    // With the damage flag lifted the same shell can land: 5000 - 100 = 4900.
    game::GamePlayManager::instance()->isDamageOff = false;
    game::DamageBodiesAround(at, 3, ~0, shell);
    EXPECT_EQ(boss->tankHealth->m_CurrentHealth, 4900.f) << "once in, it takes the hit";
}

TEST_F(BossTest, QuestTargetsMatchTheBossKindAndLevel) {
    EnemyBoss* shark = SpawnShown(BossType::Shark, 1, home + Vec3(0, 0, 30), Ability(3));
    EnemyBoss* bear = SpawnShown(BossType::Bear, 2, home + Vec3(30, 0, 0), Ability(3));
    ASSERT_NE(shark, nullptr);
    ASSERT_NE(bear, nullptr);
    struct Case {
        game::QuestGoalType goal;
        int goalLevel;
        EnemyBoss* expected;
    } cases[] = {
        {game::QuestGoalType::BossShark, 1, shark},
        {game::QuestGoalType::BossBear, 1, bear},
        {game::QuestGoalType::BossTrex, 1, nullptr},   // no tyrannosaur on the stage
        {game::QuestGoalType::BossShark, 2, nullptr},  // the shark is below the goal's level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.goal) + " level " + std::to_string(c.goalLevel));
        game::QuestData q = BossQuest(c.goal);
        q.GoalLevel = c.goalLevel;
        EXPECT_EQ(game::QuestTargets::Boss(*stage(), q, home, true), c.expected);
    }
    // OnDie is called straight, without a hit, because damage is switched off; the lookup must
    // then drop the shark although its object is still on the stage.
    shark->OnDie();
    EXPECT_EQ(game::QuestTargets::Boss(*stage(), BossQuest(game::QuestGoalType::BossShark), home, true), nullptr)
        << "a fallen boss is no target";
}

// Stage 1's chain closes with "Defeat the shark": the quest marker waits for the shark's
// entrance, and only the shark's fall counts for it.
TEST_F(BossTest, TheSharkQuestMarksTheShownSharkAndCountsOnlyItsKill) {
    game::UserDataManager* ud = game::UserDataManager::instance();
    // Quests 1 to 19 are written into the save as started, completed and claimed, which leaves the
    // shark quest as the current one. The ASSERT on its goal type stops the test if the shipped
    // chain no longer has it in that place.
    for (int id = 1; id <= 19; ++id) {
        game::QuestCompleteData* q = ud->GetQuestCompleteData(1, id);
        if (!q) {
            ud->questData.QuestCompleteDatas.push_back({});
            // The pointer is taken again after push_back, since the new record did not exist
            // before and growing the list may move the old ones.
            q = &ud->questData.QuestCompleteDatas.back();
            q->stage = 1;
            q->id = id;
        }
        q->isStart = q->isComplete = q->isGetReward = true;
    }
    const game::QuestData* quest = stage()->CurrentQuest();
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(quest->QuestGoalType, game::QuestGoalType::BossShark);

    EnemyBoss* shark = Spawn(BossType::Shark, 1, home + Vec3(-12, 0, 12), Ability(3));
    // The bear is already shown, so its missing marker can only come from its kind, not from being
    // unseen as with the shark.
    EnemyBoss* bear = SpawnShown(BossType::Bear, 2, home + Vec3(12, 0, 12), Ability(3));
    ASSERT_NE(shark, nullptr);
    ASSERT_NE(bear, nullptr);
    auto marked = [](EnemyBoss* b) { return b->gameObject()->GetComponent<game::AddTargetInticatorCanvas>() != nullptr; };
    // The save was changed behind the quest manager's back, so it has to be told to look for its
    // target again.
    game::QuestManager::instance()->SetQuestTarget();
    EXPECT_FALSE(marked(shark)) << "no marker before the shark has come in";
    EXPECT_FALSE(marked(bear)) << "the bear is not the quest's boss";
    Run(shark->BossAppearTime() + 0.2f);  // the end of the entrance asks for the marker again
    EXPECT_TRUE(marked(shark));

    // The record is looked up on each call instead of being kept, so the value is current even if
    // the list of records has been moved.
    auto progress = [&] { return ud->GetQuestCompleteData(1, quest->Id)->completeGoalAmount; };
    const int before = progress();
    bear->OnDie();
    EXPECT_EQ(progress(), before) << "a bear is no shark";
    shark->OnDie();
    EXPECT_EQ(progress(), quest->GoalAmount) << "the shark's fall completes the quest";
}

TEST_F(BossTest, TheQuestCameraRevealsEveryBossWithTheTargetLast) {
    // The ids 7 and 3 are out of order on purpose: a reveal sorted by rising id would save {3, 7}
    // and fail the check on BossIds, which gains an id as each boss comes in.
    EnemyBoss* other = Spawn(BossType::Shark, 7, home + Vec3(12, 0, 12), Ability(3));
    EnemyBoss* target = Spawn(BossType::Shark, 3, home + Vec3(0, 0, 10), Ability(3));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(target, nullptr);
    game::CameraController* cam = game::CameraController::instance();
    cam->StartQuestFlight(target->transform(), BossQuest(game::QuestGoalType::BossShark));
    ASSERT_TRUE(RunUntil([&] { return target->isBossAppear; }, 10)) << "the flight showed the target";
    EXPECT_TRUE(other->isBossAppear);
    EXPECT_EQ(game::UserDataManager::instance()->bossData.BossIds, (std::vector<int>{7, 3})) << "the target comes in last";
    // The camera must stay on the target until its rise is over, so the change to Stop is awaited
    // after isBossAppear and not expected together with it.
    EXPECT_TRUE(RunUntil([&] { return cam->GetCameraType() == game::CameraType::Stop; }, 5)) << "the flight ends after the rise";
}

// Every shot of a boss, in order, told apart by the clip it plays.
struct Shot {
    bool skill;
    // Seconds since the watching began, summed frame by frame; the tests use only the differences
    // between shots.
    float at;
};

class BossFireTest : public BossTest {
protected:
    // A shot shows as a drop of currentFireCount from one frame to the next, while the refill
    // after a burst raises it and is passed over. The count is read every frame because two shots
    // between readings would look like one. It returns early once `most` shots are seen.
    std::vector<Shot> Watch(EnemyBoss* boss, float seconds, size_t most) {
        std::vector<Shot> shots;
        game::BossWeapon* w = boss->bossWeapon.Get();
        int last = w->currentFireCount;
        for (float t = 0; t < seconds && shots.size() < most; t += kFrame) {
            Run(kFrame);
            if (w->currentFireCount < last)
                shots.push_back({boss->IsPlayFireAni(boss->ClipName("SkillReady")), t});
            last = w->currentFireCount;
        }
        return shots;
    }
    size_t SkillAreas() const { return engine::Scene::Current()->FindObjectsOfType<game::BulletSkill>().size(); }
};

TEST_F(BossFireTest, BurstsEndInASkillShotThenPause) {
    struct Case {
        int fireCount;
        std::vector<bool> skills;  // six shots
    } cases[] = {
        {3, {false, false, true, false, false, true}},
        {1, {true, true, true, true, true, true}},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE("fireCount " + std::to_string(c.fireCount));
        EnemyBoss* boss = SpawnShown(BossType::Bear, ++id, home + Vec3(0, 0, 6), Ability(c.fireCount));
        ASSERT_NE(boss, nullptr);
        // Skill areas are counted as they appear: each lives only a moment.
        size_t areas = 0, seenAreas = SkillAreas();
        // Only a rise in the number of live areas is added, so areas that vanish do not lower the
        // total: readings of 0, 1, 0, 1 count two.
        auto countAreas = [&] {
            const size_t now = SkillAreas();
            if (now > seenAreas) areas += now - seenAreas;
            seenAreas = now;
        };
        std::vector<Shot> shots;
        game::BossWeapon* w = boss->bossWeapon.Get();
        int last = w->currentFireCount;
        // The same shot detection as in Watch, spelled out here because the areas have to be
        // counted in the very same frames. The 40 s limit only ends the loop if the boss stops
        // firing.
        for (float t = 0; t < 40 && shots.size() < 6; t += kFrame) {
            Run(kFrame);
            if (w->currentFireCount < last) shots.push_back({boss->IsPlayFireAni(boss->ClipName("SkillReady")), t});
            last = w->currentFireCount;
            countAreas();
        }
        ASSERT_EQ(shots.size(), 6u) << "the boss kept firing at the tank in range";
        std::vector<bool> kinds;
        for (const Shot& s : shots) kinds.push_back(s.skill);
        EXPECT_EQ(kinds, c.skills);
        // With fireCount 3 the third shot is the skill shot, so only the gap from the third to the
        // fourth exceeds 3 s; with fireCount 1 every gap does.
        for (size_t i = 1; i < shots.size(); ++i) {
            const float gap = shots[i].at - shots[i - 1].at;
            if (shots[i - 1].skill) EXPECT_GT(gap, 3.f) << "a burst's skill shot is followed by the pause";
            else EXPECT_LT(gap, 3.f) << "shots inside a burst come quicker than the pause";
        }
        for (float t = 0; t < 1.5f; t += kFrame) {  // the last skill clip's event
            Run(kFrame);
            countAreas();
        }
        // The area comes from an event in the skill clip, later than the shot itself, so without
        // the extra 1.5 s the sixth shot's area would be missed. Expected are 2 areas for
        // fireCount 3 and 6 for fireCount 1.
        EXPECT_EQ(areas, static_cast<size_t>(std::count(kinds.begin(), kinds.end(), true)))
            << "each skill shot left a skill area on the ground";
        // The next case spawns its boss on the same spot, so this one has to be gone, with a few
        // frames for the removal, or two bosses would fire at once.
        engine::Destroy(boss->gameObject());
        Run(0.1f);
    }
}

TEST_F(BossFireTest, FacesTheTankOnlyWhileItIsInRange) {
    EnemyBoss* boss = SpawnShown(BossType::Trex, 20, home + Vec3(0, 0, 7), Ability(3));
    ASSERT_NE(boss, nullptr);
    engine::Transform* tank = player()->transform();
    // The cosine of the angle between the boss's heading and the tank, with height left out: above
    // 0.99 means within about 8 degrees, above 0.999 within about 2.6.
    auto facing = [&] {
        Vec3 to = tank->position() - boss->transform()->position();
        to.y = 0;
        return glm::dot(glm::normalize(to), boss->transform()->forward());
    };
    const Vec3 post = boss->transform()->position();
    struct Case {
        const char* where;
        Vec3 bossAt, tankAt;
        bool faces;
    } cases[] = {
        {"in range to the south", post, post + Vec3(0, 0, -6), true},
        {"in range to the east", post, post + Vec3(6, 0, 0), true},
        // The boss is taken away so the tank stays inside the area's walls.
        {"out of range", post + Vec3(0, 0, 30), post + Vec3(0, 0, -6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        boss->transform()->SetPosition(c.bossAt);
        tank->SetPosition(c.tankAt);
        Run(0.5f);
        EXPECT_EQ(boss->IsTarget(), c.faces);
        if (c.faces) {
            EXPECT_GT(facing(), 0.99f);
            continue;
        }
        // Out of range the tank may drive round the boss: it keeps its heading.
        const Vec3 heading = boss->transform()->forward();
        // Boss and tank are 36 apart here, so a shift of 8 sideways turns the bearing by about
        // 12.5 degrees, a cosine of 0.976. Even a boss aimed at the tank's first spot would fall
        // below 0.99 unless it followed.
        tank->SetPosition(c.tankAt + Vec3(8, 0, 0));
        Run(0.5f);
        EXPECT_GT(glm::dot(heading, boss->transform()->forward()), 0.999f);
        EXPECT_LT(facing(), 0.99f);
    }
}

TEST_F(BossFireTest, AWallOnTheFireLayerAndTheQuestCameraHoldFire) {
    EnemyBoss* boss = SpawnShown(BossType::Shark, 30, home + Vec3(0, 0, 7), Ability(3));
    ASSERT_NE(boss, nullptr);
    engine::GameObject* wall = engine::Scene::Current()->CreateGameObject("Wall", stage()->transform());
    wall->SetLayer(14);
    wall->transform()->SetLocalScale(Vec3(6, 3, 0.5f));
    wall->AddComponent<engine::BoxCollider>();
    const Vec3 between = (boss->transform()->position() + player()->transform()->position()) * 0.5f;
    game::CameraController* cam = game::CameraController::instance();
    struct Case {
        const char* what;
        bool wall, questCamera, fires;
    } cases[] = {
        {"a wall on layer 14 between them", true, false, false},
        {"the quest camera", false, true, false},
        {"an open line", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wall is moved and not removed: halfway between the two at half its height of 3, or
        // far below the ground when the case wants an open line.
        wall->transform()->SetPosition(c.wall ? Vec3(between.x, 1.5f, between.z) : Vec3(0, -50, 0));
        if (c.questCamera) cam->SetCameraType(game::CameraType::Quest);
        // Four seconds outlast the 3 s pause between bursts, so a boss free to fire gets its
        // chance. The open line comes last and shows that the silence before it was due to the
        // wall and the camera.
        const bool fired = !Watch(boss, 4, 1).empty();
        cam->SetCameraType(game::CameraType::Stop);
        EXPECT_EQ(fired, c.fires);
    }
}

// Killed with a respawn time of 300 s; then the game is away for a while and the stage is
// built again: the boss is down for what is left of its 300 s, never longer.
TEST_F(BossTest, TheReturnMomentRunsOnTheWallClockAcrossARebuild) {
    // The remaining time is the saved moment minus the rebuild moment, held to the respawn time:
    // 300 - 100 = 200 s; 1e7 s ahead is cut to 300 s; a moment already past leaves the boss alive
    // with nothing to wait for.
    struct Case {
        const char* what;
        int64_t saved;     // the return moment in the save
        int64_t rebuiltAt;  // when the stage is built again
        bool down;
        float remain;
    } cases[] = {
        {"100 s later", WallClock::AddSeconds(kNow, 300), WallClock::AddSeconds(kNow, 100), true, 200},
        {"clock set back: far future", WallClock::AddSeconds(kNow, 1e7), kNow, true, 300},
        {"long after the return", WallClock::AddSeconds(kNow, 300), WallClock::AddSeconds(kNow, 1e6), false, 0},
    };
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        game::UserDataManager* ud = game::UserDataManager::instance();
        ud->AddBossId(id);
        // The return record and the new clock both have to be in place before Spawn, because the
        // boss settles whether it is down while it is being built.
        ud->AddBoss(id, c.saved);
        WallClock::SetNowForTests(c.rebuiltAt);
        EnemyBoss* boss = Spawn(BossType::Bear, id, home + Vec3(40, 0, 40), Ability(3));
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->isDie, c.down);
        EXPECT_EQ(BodyShown(boss), !c.down);
        if (c.down) {
            EXPECT_NEAR(boss->remainRespawnTime, c.remain, 1.f);
            const game::BossData* rec = ud->GetBossData(id);
            ASSERT_NE(rec, nullptr);
            EXPECT_LE(rec->time, WallClock::AddSeconds(c.rebuiltAt, 300)) << "the save keeps no return beyond a respawn time";
        }
        engine::Destroy(boss->gameObject());
        Run(0.1f);
    }
}

TEST_F(BossTest, AKillSavesTheReturnAndEveryBossComesBackThroughItsEntrance) {
    const BossType types[] = {BossType::Shark, BossType::Bear, BossType::Trex};
    int id = 50;
    for (BossType type : types) {
        SCOPED_TRACE(engine::EnumName(type));
        EnemyBoss* boss = SpawnShown(type, ++id, home + Vec3(40, 0, 40), Ability(3));
        ASSERT_NE(boss, nullptr);
        game::GamePlayManager::instance()->isDamageOff = false;
        // The kill goes through the health record and not through OnDie, so the path from damage
        // to death is tested too; 1e6 is far above the 5000 health.
        boss->tankHealth->TakeDamage(1e6f, false);
        game::GamePlayManager::instance()->isDamageOff = true;
        ASSERT_TRUE(boss->isDie) << "the health record handed the kill to the boss";
        game::UserDataManager* ud = game::UserDataManager::instance();
        const game::BossData* rec = ud->GetBossData(id);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->time, WallClock::AddSeconds(kNow, 300));
        Run(boss->AniTime(boss->ClipName("Death")) + 0.3f);
        EXPECT_FALSE(BodyShown(boss)) << "the death clip hides the body";
        // The wall clock stands still in this test, yet the remaining time falls: while the game
        // runs, the countdown follows game time, and the wall clock only fixes the saved moment.
        EXPECT_NEAR(boss->remainRespawnTime, 300 - boss->AniTime(boss->ClipName("Death")) - 0.3f, 0.5f);

        // Skips the rest of the 300 s. The boss is not back when the countdown ends but only once
        // its appear clip gets to its event, hence the wait.
        boss->remainRespawnTime = 0.01f;  // the countdown is over
        ASSERT_TRUE(RunUntil([&] { return !boss->isDie; }, 5)) << "the appear clip's event brings it back";
        EXPECT_TRUE(BodyShown(boss));
        EXPECT_EQ(ud->GetBossData(id), nullptr) << "the return record is spent";
        EXPECT_FALSE(boss->tankHealth->IsDead()) << "back at full health";
        engine::Destroy(boss->gameObject());
        Run(0.1f);
    }
}

TEST_F(BossTest, ABossLeftAloneHealsAfterThreeSecondsOfPeace) {
    // Placed far from the tank, so that no fight breaks the peace being timed.
    EnemyBoss* boss = SpawnShown(BossType::Trex, 70, home + Vec3(40, 0, 40), Ability(3));
    ASSERT_NE(boss, nullptr);
    game::GamePlayManager::instance()->isDamageOff = false;
    boss->tankHealth->TakeDamage(100, false);
    game::GamePlayManager::instance()->isDamageOff = true;
    const float hurt = boss->tankHealth->m_CurrentHealth;
    Run(2.9f);
    EXPECT_EQ(boss->tankHealth->m_CurrentHealth, hurt) << "no healing in the first 3 s";
    // The first healing is due at 3 + 1.5 = 4.5 s and the second at 6 s. The runs stop at 2.9, 4.6
    // and 6.1 s, one just before and two just after those moments, giving 4900, 4905 and 4910.
    Run(1.7f);
    EXPECT_EQ(boss->tankHealth->m_CurrentHealth, hurt + 5) << "hpRecovery once 1.5 s into the peace";
    Run(1.5f);
    EXPECT_EQ(boss->tankHealth->m_CurrentHealth, hurt + 10) << "and again every 1.5 s";
}

TEST_F(BossTest, ABrokenSpawnPointBuildsNothing) {
    // The first path names no template at all; the second names a bullet, which is no boss, so
    // whatever was made from it must be cleared away again. That is why the group is searched for
    // an EnemyBullet.
    const char* templates[] = {"Prefab/Enemy/Boss_Missing", "Prefab/Enemy/EnemyBullet"};
    for (const char* tpl : templates) {
        SCOPED_TRACE(tpl);
        const size_t before = engine::Scene::Current()->FindObjectsOfType<game::EnemyBoss>().size();
        EXPECT_EQ(Spawn(BossType::Shark, 60, home + Vec3(0, 0, 7), Ability(3), tpl), nullptr);
        // A few frames pass before the checks, so that an object already marked for destruction is
        // really gone.
        Run(0.1f);
        EXPECT_TRUE(stage()->enemyBossList.empty());
        EXPECT_EQ(engine::Scene::Current()->FindObjectsOfType<game::EnemyBoss>().size(), before);
        EXPECT_EQ(Group(1)->transform()->Find("EnemyBullet"), nullptr) << "no stray object is left behind";
    }
}

}  // namespace
}  // namespace worldtest
