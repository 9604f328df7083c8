// The crew's pictures and the drone as shipped: the tank and soldier screens name their
// pictures by soldier type, grade and tank level, the box result popup opens the box of
// any shop row, and the drone's fire clip has to send its shot while the clip plays.
#include "app/GameApp.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "game/data/CSVReader.h"
#include "game/data/GameEnums.h"
#include "game/data/TableDataManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

std::vector<std::string> Undrawable(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths) {
        auto sp = ui::Sprite::Load(p);
        if (!sp || sp->shapes.empty()) out.push_back(p);
    }
    return out;
}

// Takes the drone's fire event the way its relay does, and counts it.
struct ShotCounter : Component, AnimationEventTarget {
    int fired = 0;
    ShotCounter() {
        RegisterEvent<TankAniType>("EndEvent", [this](TankAniType t) { fired += t == TankAniType::Fire; });
    }
};

class CrewArtContent : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        Resources::SetRoot(TANK_ASSETS_DIR);
        Template::ClearCache();
        ui::Sprite::ClearCache();
        scene_ = std::make_unique<Scene>();
    }
    void TearDown() override {
        scene_.reset();
        ui::Sprite::ClearCache();
        CSVReader::ResetForTests();
    }

    GameObject* Spawn(const std::string& path) {
        auto tpl = Template::Load(path);
        return tpl ? Instantiate(tpl) : nullptr;
    }
    static GameObject* Find(GameObject* root, const std::string& path) {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }

    std::unique_ptr<Scene> scene_;
};

TEST_F(CrewArtContent, EveryTypeGradeTankLevelAndShopBoxHasItsPictures) {
    CSVReader::ResetForTests();
    TableDataManager tables;
    CSVReader::instance()->readPath = CSVReader::ReadPath::Desktop;
    bool finished = false;
    tables.LoadGameTable([&] { finished = true; });
    ASSERT_TRUE(finished) << tables.LastError();

    std::vector<std::string> paths;
    for (SoldierType t : {SoldierType::Driver, SoldierType::Gunner, SoldierType::Engineer, SoldierType::Medic,
                          SoldierType::Mechanic, SoldierType::SubSoldier}) {
        paths.push_back("Sprites/Soldiers/Soldier_" + std::string(EnumName(t)));
        paths.push_back("Sprites/Soldiers/Soldier_" + std::string(EnumName(t)) + "_Small");
    }
    for (SoldierGrade g : {SoldierGrade::Normal, SoldierGrade::Elite, SoldierGrade::Rare, SoldierGrade::Legend})
        paths.push_back("Sprites/Soldiers/Frame_" + std::string(EnumName(g)));
    for (const char* s : {"Slot_Frame", "Slot_Locked", "Slot_Drone"}) paths.push_back(std::string("Sprites/Soldiers/") + s);
    // Every level of every stage's tank-level table: the tank screen shows the last one.
    std::set<int> levels;
    for (const TankLevelData& row : tables.tankLevelDatas) levels.insert(row.Level);
    ASSERT_FALSE(levels.empty());
    for (int n : levels) paths.push_back("Sprites/Tanks/Tank_Level_" + std::to_string(n));
    // The opening shows a shop row's box as its chest and its lid.
    std::set<std::string> boxes;
    for (const ShopTableData& s : tables.ShopTableDatas)
        if (!s.BoxImage.empty()) boxes.insert(s.BoxImage);
    ASSERT_FALSE(boxes.empty());
    for (const std::string& b : boxes) {
        paths.push_back("Images\\UIIcon\\" + b + "_Base");
        paths.push_back("Images\\UIIcon\\" + b + "_Lid");
    }
    EXPECT_EQ(Undrawable(paths), std::vector<std::string>{});
}

TEST_F(CrewArtContent, DroneFiresOneShotFromMuzzlesAheadAndIsNoFollowPoint) {
    GameObject* drone = Spawn("Prefab/Player/Drone_1");
    ASSERT_NE(drone, nullptr);
    // The player finds the drone's follow point on the tank by this tag; the drone must not answer.
    EXPECT_NE(drone->tag(), "Drone");
    auto* anim = drone->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->GetClip("Drone_1_Idle"), nullptr);
    ASSERT_NE(anim->GetClip("Drone_1_Fire"), nullptr);
    for (const char* m : {"Body/MuzzleA", "Body/MuzzleB"}) {
        GameObject* muzzle = Find(drone, m);
        ASSERT_NE(muzzle, nullptr) << m;
        EXPECT_GT(muzzle->transform()->localPosition().z, 0.3f) << m << " sits ahead of the pod (the drone faces +Z)";
    }
    auto* counter = drone->AddComponent<ShotCounter>();

    // Hovering fires nothing; one fire clip fires once, before it ends.
    ASSERT_TRUE(anim->Play("Drone_1_Idle"));
    for (int i = 0; i < 120; ++i) anim->Advance(1.f / 60);
    EXPECT_EQ(counter->fired, 0);
    ASSERT_TRUE(anim->Play("Drone_1_Fire"));
    float length = anim->Length("Drone_1_Fire");
    for (float t = 0; t < length + 0.2f; t += 1.f / 60) anim->Advance(1.f / 60);
    EXPECT_EQ(counter->fired, 1);
}

TEST_F(CrewArtContent, BoxOpeningEndsWithTheLidGoneAndTheBurstShowing) {
    GameObject* box = Spawn("Prefab/UI/Box/UI_BoxOpen");
    ASSERT_NE(box, nullptr);
    auto* anim = box->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    GameObject* lid = Find(box, "Box/Lid");
    GameObject* base = Find(box, "Box/Base");
    GameObject* rays = Find(box, "Rays");
    ASSERT_TRUE(lid && base && rays);
    ASSERT_TRUE(anim->Play("UI_BoxOpen_01"));
    anim->Advance(0.02f);
    EXPECT_TRUE(lid->activeSelf()) << "the box starts closed";
    EXPECT_FALSE(rays->activeSelf());
    for (int i = 0; i < 120; ++i) anim->Advance(1.f / 60);
    EXPECT_FALSE(lid->activeSelf()) << "the lid has flown off";
    EXPECT_TRUE(base->activeSelf());
    EXPECT_TRUE(rays->activeSelf()) << "the rays stay behind the opened box";
}

}  // namespace
