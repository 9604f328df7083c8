// A closed area's wall on the live stage: the tank goes back to the start with the stick
// hidden for a second, and a key held all along drives it again once the stick is back.
#include "WorldFixture.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/play/Player.h"
#include "game/stage/StageWall.h"

namespace worldtest {
namespace {

class WallReturnTest : public WorldTest {
protected:
    void TearDown() override {
        engine::Input::InjectKey(engine::Key::W, false);
        WorldTest::TearDown();
    }
};

TEST_F(WallReturnTest, AKeyHeldAcrossTheReturnDrivesAgain) {
    game::Player* p = player();
    ASSERT_NE(p, nullptr);
    engine::Input::InjectKey(engine::Key::W, true);
    Run(0.5f);
    const engine::Vec3 start = p->transform()->localPosition();
    game::StageWall::SendBack(p->gameObject());
    ASSERT_LT(glm::length(p->transform()->localPosition()), 1e-4f) << "back at the start";
    Run(0.8f);
    EXPECT_LT(glm::length(p->transform()->localPosition()), 0.05f) << "the stick is hidden: the tank waits";
    Run(1.0f);
    EXPECT_GT(glm::length(p->transform()->localPosition()), 1.f)
        << "the held key drives again once the stick shows (it drove from " << start.x << ", " << start.z << ")";
}

}  // namespace
}  // namespace worldtest
