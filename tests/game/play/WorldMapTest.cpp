// The world map's faces for each moment it opens (during play, after a clear, after the
// last stage) on stage lists of several lengths, and the stage-list widgets.
#include "PlayFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIPopup_WorldMap.h"
#include "game/ui/stagelist/UIPlayCarList.h"
#include "game/ui/stagelist/UIPopup_StageList.h"
#include "game/ui/stagelist/UIStageProgress.h"

#include <set>
#include <string>
#include <vector>

namespace playtest {
namespace {

using engine::GameObject;

// Drives the world map popup and the stage-list widgets on objects built in code. For the map,
// MakeMap creates the parts, SetStages and ClaimQuests put the stage and quest state into the
// shared managers, and Initialize or Close_OnClick then acts on that state. Shown and White turn
// lists of parts into sets of indices, so that a whole row of cards is compared at once. The later
// tests build one widget each, fill its fields by hand and check which parts are active.
class WorldMapTest : public PlayTest {
protected:
    // A map with `cards` stage cards built in code (the shipped map has three), every
    // part shown and every picture white, so that each case must set all of them.
    game::UIPopup_WorldMap* MakeMap(int cards) {
        GameObject* root = scene_->CreateGameObject("Map");
        auto* map = root->AddComponent<game::UIPopup_WorldMap>();
        // Each part is a bare object under the map's root, handed back as a Ref because that is
        // what the popup's fields and lists hold.
        auto part = [&](const std::string& name) {
            GameObject* go = scene_->CreateGameObject(name, root->transform());
            return engine::Ref<GameObject>(go);
        };
        // Names count from 1 like the stages, while the lists count from 0, so card i lands at
        // index i - 1 in all five lists. The lists must stay equally long, because the tests match
        // cards across them by index.
        for (int i = 1; i <= cards; ++i) {
            const std::string n = std::to_string(i);
            map->startBtnList.push_back(part("Start_" + n));
            map->completeBtnList.push_back(part("Complete_" + n));
            map->lockList.push_back(part("Lock_" + n));
            map->hereList.push_back(part("Here_" + n));
            GameObject* pic = scene_->CreateGameObject("Picture_" + n, root->transform());
            map->stagemImageList.emplace_back(pic->AddComponent<engine::ui::Image>());
        }
        map->btn_Close = part("Close");
        map->btn_Loop = part("Loop");
        map->title = part("Title");
        map->titleAllCleared = part("TitleAllCleared");
        return map;
    }

    static void SetStages(int count, int current, bool cleared) {
        game::StageManager* sm = game::StageManager::instance();
        // The entries are all the same template, since the map tests depend on how many stages
        // there are and not on what is in them.
        sm->stageList.assign(static_cast<size_t>(count), engine::TemplateRef{"Prefab/Stage/Stage_1"});
        // The current stage counts from 1, so 3 here means the card at index 2.
        sm->currentStageNo = current;
        sm->stageClear = cleared;
    }

    // The save's quest list: two quests of the stage, both claimed or one still open.
    static void ClaimQuests(int stageNo, bool all) {
        // The list belongs to the UserDataManager instance and outlives a row of cases, so it is
        // emptied before it is filled.
        auto& list = game::UserDataManager::instance()->questData.QuestCompleteDatas;
        list.clear();
        for (int id : {1, 2}) {
            game::QuestCompleteData q;
            q.stage = stageNo;
            q.id = id;
            q.isStart = q.isComplete = true;
            // With all false, quest 1 is claimed while quest 2 is complete with its reward still
            // waiting. That one open reward separates "the map during the last stage" from the row
            // where the last stage was already won.
            q.isGetReward = all || id == 1;
            list.push_back(q);
        }
    }

    // Gives the indices, counted from 0, of the objects that are active. An empty set means that
    // no card shows this part.
    static std::set<int> Shown(const std::vector<engine::Ref<GameObject>>& list) {
        std::set<int> out;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) out.insert(static_cast<int>(i));
        return out;
    }

    // Gives the indices of the white pictures and also fails the test for a picture that is
    // neither white nor black. The check is an EXPECT, so the remaining pictures are still read.
    // Alpha is not looked at.
    static std::set<int> White(const std::vector<engine::Ref<engine::ui::Image>>& list) {
        std::set<int> out;
        for (size_t i = 0; i < list.size(); ++i) {
            const engine::Color c = list[i]->color;
            if (c.r == 1 && c.g == 1 && c.b == 1) {
                out.insert(static_cast<int>(i));
            } else {
                EXPECT_TRUE(c.r == 0 && c.g == 0 && c.b == 0) << "picture " << i << " is white or black, nothing between";
            }
        }
        return out;
    }
};

// Indices are list indices: index i is stage i + 1.
TEST_F(WorldMapTest, InitializeShowsWhatEachMomentAllows) {
    struct Case {
        const char* name;
        int count, current;
        bool cleared;
        std::set<int> start, complete, white;
        bool close, loop;
        // Defaults to false, so a row names it just where the claims matter.
        bool questsClaimed = false;  // every quest of the current stage claimed
    };
    // In the first row stage 3 is index 2: clearing it completes 0 to 2, offers start on 3 and
    // whitens 0 to 3, with no close button. During play nothing is complete, and the current card
    // alone is white, except in the last stage, where all five are. Clearing the last stage has no
    // next card to start, so close and loop appear. Claimed quests give that same face in the last
    // stage without the clear flag, but change nothing in stage 3 of 5.
    const Case cases[] = {
        {"clearing stage 3 of 5", 5, 3, true, {3}, {0, 1, 2}, {0, 1, 2, 3}, false, false},
        {"the map during stage 3 of 5", 5, 3, false, {}, {}, {2}, true, false},
        {"clearing the last stage", 5, 5, true, {}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, true, true},
        {"the map during the last stage", 5, 5, false, {}, {}, {0, 1, 2, 3, 4}, true, false},
        {"clearing stage 1 of 3", 3, 1, true, {1}, {0}, {0, 1}, false, false},
        {"the map during stage 1 of 3", 3, 1, false, {}, {}, {0}, true, false},
        {"clearing the only stage", 1, 1, true, {}, {0}, {0}, true, true},
        {"the map reopened after the last stage was won", 5, 5, false, {}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, true, true,
         true},
        {"the map during stage 3 of 5 with its quests claimed", 5, 3, false, {}, {}, {2}, true, false, true},
    };
    // One map for all cases, opened afresh each time, as the screen is: a face left over
    // from the case before is a fault.
    game::UIPopup_WorldMap* map = MakeMap(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStages(c.count, c.current, c.cleared);
        ClaimQuests(c.current, c.questsClaimed);
        // Stage and quest state are both in place before this call, which has to work out the
        // whole face from them.
        map->Initialize();
        EXPECT_EQ(Shown(map->startBtnList), c.start);
        EXPECT_EQ(Shown(map->completeBtnList), c.complete);
        const std::set<int> white = White(map->stagemImageList);
        EXPECT_EQ(white, c.white);
        // The expected locks are worked out from the pictures found, as the rest of the five
        // cards: white {0, 1, 2, 3} leaves the lock on {4}.
        std::set<int> locked;
        for (int i = 0; i < 5; ++i)
            if (!white.count(i)) locked.insert(i);
        EXPECT_EQ(Shown(map->lockList), locked) << "a black picture carries its lock, a white one none";
        // The marker stays on the current stage whether or not it has been cleared; stage 3 gives
        // {2}.
        EXPECT_EQ(Shown(map->hereList), std::set<int>{c.current - 1});
        EXPECT_EQ(map->btn_Close->activeSelf(), c.close);
        EXPECT_EQ(map->btn_Loop->activeSelf(), c.loop);
        // The two titles exclude each other: the all-cleared one goes with the loop button, the
        // ordinary one with its absence.
        EXPECT_EQ(map->titleAllCleared->activeSelf(), c.loop);
        EXPECT_EQ(map->title->activeSelf(), !c.loop);
    }
}

// A map with fewer cards than stages shows what it has and reaches past nothing.
TEST_F(WorldMapTest, FewerCardsThanStagesShowWhatTheyCan) {
    game::UIPopup_WorldMap* map = MakeMap(2);
    // Four stages but two cards, with stage 2 just cleared. The next stage would be index 2, one
    // past the last card, so no start button can light up, while both existing cards are complete
    // and white.
    SetStages(4, 2, true);
    map->Initialize();
    EXPECT_EQ(Shown(map->startBtnList), std::set<int>{}) << "stage 3 has no card";
    EXPECT_EQ(Shown(map->completeBtnList), (std::set<int>{0, 1}));
    EXPECT_EQ(White(map->stagemImageList), (std::set<int>{0, 1}));
}

// Closing after the last stage returns to the finished stage with the clear lifted.
TEST_F(WorldMapTest, ClosingLiftsTheClearAndTheDamageStop) {
    game::UIPopup_WorldMap* map = MakeMap(3);
    SetStages(3, 3, true);
    game::GamePlayManager* gm = game::GamePlayManager::instance();
    // The stop is switched on by hand so that closing the map has something to lift.
    gm->DamageOff(true);
    map->Close_OnClick();
    EXPECT_FALSE(game::StageManager::instance()->stageClear);
    EXPECT_TRUE(gm->isDamageOff) << "lifted a second later";
    // This goes just past the one-second delay. The clear flag, by contrast, is already down when
    // Close_OnClick returns.
    Run(1.1f);
    EXPECT_FALSE(gm->isDamageOff);
}

TEST_F(WorldMapTest, StepMarkersFollowTheStageInPlay) {
    GameObject* root = scene_->CreateGameObject("Step");
    auto* step = root->AddComponent<game::UIStageStepInfo>();
    auto marker = [&](const char* name) { return engine::Ref<GameObject>(scene_->CreateGameObject(name, root->transform())); };
    step->passed = marker("passed");
    step->current = marker("current");
    step->unplayed = marker("unplayed");
    // Two of the three texts are set; the unset one is skipped.
    step->stageNoText01.Reset(scene_->CreateGameObject("T1", root->transform())->AddComponent<engine::ui::Text>());
    step->stageNoText03.Reset(scene_->CreateGameObject("T3", root->transform())->AddComponent<engine::ui::Text>());
    // These markers follow GamePlayManager's stageNo, not the StageManager values that the map
    // tests set. With 3 in play, 2 is passed, 3 is current and 4 is unplayed.
    game::GamePlayManager::instance()->stageNo = 3;
    struct Case {
        int stageNo;
        bool passed, current, unplayed;
    };
    for (const Case& c : {Case{2, true, false, false}, Case{3, false, true, false}, Case{4, false, false, true}}) {
        SCOPED_TRACE(c.stageNo);
        // One widget serves the three rows, so SetInfo has to hide the marker of the row before as
        // well as show the new one.
        step->SetInfo(c.stageNo);
        EXPECT_EQ(step->passed->activeSelf(), c.passed);
        EXPECT_EQ(step->current->activeSelf(), c.current);
        EXPECT_EQ(step->unplayed->activeSelf(), c.unplayed);
        EXPECT_EQ(step->stageNoText01->text, std::to_string(c.stageNo));
        EXPECT_EQ(step->stageNoText03->text, std::to_string(c.stageNo));
    }
}

TEST_F(WorldMapTest, CarListIsReplacedWholeAndUnmarksByNumber) {
    GameObject* root = scene_->CreateGameObject("Cars");
    auto* list = root->AddComponent<game::UIScrollViewPlayCarList>();
    // New items become children of itemBase and are made from the item template, so both fields
    // must be filled before SetItemList is called.
    list->itemBase.Reset(scene_->CreateGameObject("Base", root->transform()));
    list->item = {"Prefab/UI/StageList/UIStageCar"};
    list->SetItemList({7, 8});
    ASSERT_EQ(list->itemList.size(), 2u);
    // The Ref is copied because itemList is about to be refilled. It can still be asked after its
    // object is gone, and then tests false.
    engine::Ref<game::UIStageCar> old = list->itemList[0];
    // The number 4 comes twice so that UnUseCar(4) below must go through the whole list and not
    // stop at its first match.
    list->SetItemList({4, 5, 4});
    Run(kFrame);  // destroyed at the end of the frame
    EXPECT_FALSE(old) << "the earlier items are destroyed";
    ASSERT_EQ(list->itemList.size(), 3u);
    // Counted after a frame has run, when the two items of the first call no longer hang under
    // itemBase; before that they could still be among its children.
    EXPECT_EQ(list->itemBase->transform()->childCount(), 3);
    for (auto& car : list->itemList) {
        EXPECT_FALSE(car->empty);
        EXPECT_FALSE(car->used->activeSelf());
        // All three cars are marked used, so that UnUseCar has two marks to take away and one to
        // leave.
        car->UseCar();
    }
    list->UnUseCar(4);
    EXPECT_EQ(list->itemList[0]->GetNo(), 4);
    EXPECT_FALSE(list->itemList[0]->used->activeSelf());
    EXPECT_TRUE(list->itemList[1]->used->activeSelf()) << "car 5 stays used";
    EXPECT_FALSE(list->itemList[2]->used->activeSelf()) << "every car numbered 4";
}

TEST_F(WorldMapTest, StageListTabsShowOneSideAtATime) {
    GameObject* root = scene_->CreateGameObject("StageList");
    auto* popup = root->AddComponent<game::UIPopup_StageList>();
    auto go = [&](const char* name) { return engine::Ref<GameObject>(scene_->CreateGameObject(name, root->transform())); };
    // Index 0 is shown while the tab is chosen and index 1 while it is not. The checks below
    // depend on this order.
    popup->tabNormal = {go("NormalOn"), go("NormalOff")};
    popup->tabADS = {go("AdsOn"), go("AdsOff")};
    auto group = [&](const char* name) {
        return engine::Ref<game::UI_ItemStageGroup>(
            scene_->CreateGameObject(name, root->transform())->AddComponent<game::UI_ItemStageGroup>());
    };
    // The groups of a side switch together. The second ordinary group is checked after Open and
    // the first after the change of tab, so between them both are covered.
    popup->groupListNormal = {group("N1"), group("N2")};
    popup->groupListADS = {group("A1")};
    popup->OnSelectADS();
    popup->Open();  // opens on the ordinary tab whatever was chosen before
    auto shown = [](const engine::Ref<GameObject>& g) { return g->activeSelf(); };
    EXPECT_TRUE(shown(popup->tabNormal[0]));
    EXPECT_FALSE(shown(popup->tabNormal[1]));
    EXPECT_FALSE(shown(popup->tabADS[0]));
    EXPECT_TRUE(shown(popup->tabADS[1]));
    EXPECT_TRUE(popup->groupListNormal[1]->gameObject()->activeSelf());
    EXPECT_FALSE(popup->groupListADS[0]->gameObject()->activeSelf());
    popup->OnSelectADS();
    EXPECT_FALSE(shown(popup->tabNormal[0]));
    EXPECT_TRUE(shown(popup->tabADS[0]));
    EXPECT_FALSE(popup->groupListNormal[0]->gameObject()->activeSelf());
    EXPECT_TRUE(popup->groupListADS[0]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace playtest
