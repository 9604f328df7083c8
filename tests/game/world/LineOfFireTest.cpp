// The line of fire on the shipped stage: a rock, crate or tree of the stage's own scenery
// standing between the player's tank and a robot holds both guns, and the same two face to
// face in the open trade shots. Turret and scenery heights are the shipped content's.
#include "WorldFixture.h"

#include "engine/scene/GameObject.h"
#include "game/data/GameEnums.h"
#include "game/enemy/Enemy.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/stage/Stage.h"
#include "game/stage/StageGroup.h"

#include <string>

namespace worldtest {
namespace {

using engine::Vec3;

class LineOfFireTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (HasFatalFailure()) return;
        ReadQuestIntro();
        if (HasFatalFailure()) return;
        auto robots = Enemies(static_cast<int>(game::EnemyType::Robot));
        ASSERT_FALSE(robots.empty());
        robot = robots.front();
        // Only the robot stays: enemy tanks would drive into the line.
        for (auto& r : stage()->enemyList)
            if (game::Enemy* e = r.Get(); e && e != robot) e->gameObject()->SetActive(false);
        game::GamePlayManager::instance()->isDamageOff = true;  // nobody dies mid-test
        // The player's tank faces the robot from 4 units south of it, well inside its range.
        player()->transform()->SetPosition(robot->transform()->position() - Vec3(0, 0, 4));
    }

    // The first piece of group 1's scenery whose name starts with `kind`.
    engine::Transform* Scenery(const std::string& kind) const {
        game::StageGroup* g = Group(1);
        engine::Transform* holder = g ? g->transform()->Find("Scenery") : nullptr;
        if (!holder) return nullptr;
        for (engine::Transform* t : holder->children())
            if (t->gameObject()->name().rfind(kind, 0) == 0) return t;
        return nullptr;
    }

    // Which of the two guns fired over `seconds`.
    struct Shots { bool player = false, robot = false; };
    Shots Watch(float seconds) {
        Shots s;
        for (float t = 0; t < seconds; t += kFrame) {
            Run(kFrame);
            s.player = s.player || player()->IsPlayFireAni();
            s.robot = s.robot || robot->IsPlayFireAniRobot();
        }
        return s;
    }

    game::Enemy* robot = nullptr;
};

TEST_F(LineOfFireTest, SceneryBetweenTheGunsHoldsFireAndAnOpenLineFires) {
    const std::string kinds[] = {"Rock", "Crate", "Tree"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        engine::Transform* piece = Scenery(kind);
        ASSERT_NE(piece, nullptr) << "stage 1 has no " << kind;
        const Vec3 home = piece->position();
        // Halfway between the two, standing on the ground as the stage placed it.
        const Vec3 mid = (player()->transform()->position() + robot->transform()->position()) * 0.5f;
        piece->SetPosition(Vec3(mid.x, home.y, mid.z));
        Run(0.5f);  // any shot already on its way lands
        const Shots held = Watch(3);
        EXPECT_FALSE(held.player) << "the tank fired through the " << kind;
        EXPECT_FALSE(held.robot) << "the robot fired through the " << kind;

        piece->SetPosition(home);
        const Shots open = Watch(3);
        EXPECT_TRUE(open.player) << "the tank holds fire on an open line";
        EXPECT_TRUE(open.robot) << "the robot holds fire on an open line";
    }
}

}  // namespace
}  // namespace worldtest
