// The icon set as shipped: every sprite file draws (no shape the painter would skip), every
// kind the screens show an icon for has one, and every icon name in the game tables
// resolves under "Images\UIIcon\".
#include "engine/scene/EnumNames.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "game/data/CSVReader.h"
#include "game/data/GameEnums.h"
#include "game/data/TableDataManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// Checks the shipped sprite files under a content root named by an environment variable, and skips
// every test when it is not set. Missing is the shared probe: it loads each path and hands back
// those that yield nothing to draw. The tests feed it alias targets found in the files, names
// built from enum values, and names collected from the loaded game tables.
class IconContent : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("TANK_ASSETS");
        // GTEST_SKIP returns from SetUp, so the root stays as it was and the test body does not
        // run; TearDown still does.
        if (!assets) GTEST_SKIP() << "TANK_ASSETS is not set";
        Resources::SetRoot(assets);
        ui::Sprite::ClearCache();
    }
    void TearDown() override { ui::Sprite::ClearCache(); }

    static std::vector<std::string> Missing(const std::vector<std::string>& paths) {
        std::vector<std::string> missing;
        for (const std::string& p : paths) {
            auto sp = ui::Sprite::Load(p);
            // A bitmap sprite may have no shapes and still draw, so an empty shape list counts as
            // missing only when the sprite is not a bitmap.
            if (!sp || (sp->shapes.empty() && !sp->isBitmap())) missing.push_back(p);
        }
        return missing;
    }
};

TEST_F(IconContent, EverySpriteFileParsesCleanly) {
    std::vector<std::string> all = Resources::List(".sprite");
    // An empty listing would let the loop below pass without looking at a single file.
    ASSERT_FALSE(all.empty());
    for (const std::string& path : all) {
        auto text = Resources::ReadText(Resources::Resolve(path, ".sprite"));
        ASSERT_TRUE(text) << path;
        // With exceptions off, malformed text comes back as a discarded value, so the failure can
        // name the file; the last argument lets comments through.
        Json j = Json::parse(*text, nullptr, false, true);
        ASSERT_FALSE(j.is_discarded()) << path << ": not JSON";
        // An alias file is judged by its target alone and never reaches Parse.
        if (j.contains("alias")) {
            EXPECT_TRUE(Missing({j["alias"].get<std::string>()}).empty()) << path << " points at nothing";
            continue;
        }
        std::vector<std::string> errors;
        auto sp = ui::Sprite::Parse(j, path, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_FALSE(sp->shapes.empty()) << path;
        // Points may overhang the box by one unit on each side: for a width of 64, x may run from
        // -1 to 65.
        for (const auto& s : sp->shapes)
            for (const Vec2& p : s.points)
                EXPECT_TRUE(p.x >= -1 && p.y >= -1 && p.x <= sp->size.x + 1 && p.y <= sp->size.y + 1) << path << ": a point outside the box";
    }
}

template <class E>
std::vector<std::string> IconsFor(const std::string& prefix, std::initializer_list<E> values) {
    std::vector<std::string> out;
    for (E v : values) out.push_back("Sprites/Icons/" + prefix + EnumName(v));
    return out;
}

TEST_F(IconContent, EveryKindTheScreensShowHasAnIcon) {
    using ST = SoldierType;
    using SA = SoldierAbilityType;
    using SG = SoldierGrade;
    using BT = BuildType;
    // These lists are written by hand, so a new enum value goes unchecked until it is added here.
    std::vector<std::vector<std::string>> kinds = {
        IconsFor("Icon_Soldier_", {ST::Driver, ST::Gunner, ST::Engineer, ST::Medic, ST::Mechanic, ST::SubSoldier}),
        IconsFor("Icon_Ability_", {SA::Speed, SA::Hp, SA::Attack, SA::AttackSpeed, SA::Recovery, SA::Cargo}),
        IconsFor("Icon_Grade_", {SG::Normal, SG::Elite, SG::Rare, SG::Legend}),
        IconsFor("Icon_Build_", {BT::Market, BT::Factory, BT::Radar, BT::Repair}),
        IconsFor("Icon_", {ItemType::Gold, ItemType::Oil, ItemType::Gem, ItemType::Key, ItemType::Badge}),
        {"Sprites/Icons/Icon_Lock", "Sprites/Icons/Icon_Ad", "Sprites/Icons/Icon_Arrow", "Sprites/Icons/Icon_Timer",
         "Sprites/Icons/Icon_Star", "Sprites/Icons/Icon_Close"},
    };
    // Comparing with an empty list, rather than asking empty(), makes a failure print the missing
    // paths.
    for (const auto& k : kinds) EXPECT_EQ(Missing(k), std::vector<std::string>{});
}

TEST_F(IconContent, EveryIconNamedByTheTablesResolves) {
    CSVReader::ResetForTests();
    Scene scene;
    TableDataManager tables;
    CSVReader::instance()->readPath = CSVReader::ReadPath::Desktop;
    bool finished = false;
    tables.LoadGameTable([&] { finished = true; });
    // Nothing ticks the scene here, so the load has to call back before LoadGameTable returns.
    ASSERT_TRUE(finished) << tables.LastError();
    std::set<std::string> names;
    for (auto& [stage, quests] : tables.QuestDatas)
        for (const QuestData* q : quests) names.insert({q->QuestImage, q->RewardImage});
    for (const ShopTableData& s : tables.ShopTableDatas) names.insert(s.BoxImage);
    for (auto& [box, rows] : tables.DropBoxTableDatas)
        for (const DropItemBoxTableData& d : rows) names.insert(d.AbilityImage);
    names.erase("");  // rows without an icon
    ASSERT_FALSE(names.empty());
    std::vector<std::string> paths;
    for (const std::string& n : names) paths.push_back("Images\\UIIcon\\" + n);
    EXPECT_EQ(Missing(paths), std::vector<std::string>{});
    CSVReader::ResetForTests();
}

}  // namespace
