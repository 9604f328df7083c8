// Winning a stage on the shipped game: the clear sequence and its screen, the world map
// from the HUD, the move to the next stage through NEXT and START, and the new round that
// begins at stage 1 after the last stage.
#include "WorldFixture.h"

#include "app/PointerPress.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraController.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Player.h"
#include "game/quest/UIPopup_QuestInfo.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageGroup.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPopup_WorldMap.h"
#include "game/ui/UI_StageClear.h"

namespace worldtest {
namespace {

class StageClearTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ReadQuestIntro();
    }

    // The stage list holds `count` stages; missing ones are copies of stage 1's template.
    static void StageCount(int count) {
        game::StageManager* sm = game::StageManager::instance();
        sm->stageList.resize(static_cast<size_t>(count), sm->stageList.front());
    }

    static game::UserDataManager* Save() { return game::UserDataManager::instance(); }
    static bool BarShown() { return game::UIGlobal::instance()->gameObject()->activeSelf(); }

    // Taps the object at `path` under the screen's root as a finger does.
    template <class Screen> void Tap(const char* path) {
        Screen* screen = Screen::GetInst();
        ASSERT_NE(screen, nullptr) << path;
        engine::Transform* t = screen->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(app::PointerPress::Reachable(t->gameObject())) << path << " is covered or hidden";
        app::PointerPress press;
        ASSERT_TRUE(press.Begin(t->gameObject())) << path;
        for (int i = 0; i < 4 && !press.Step(); ++i) Run(kFrame);
        Run(kFrame);
    }

    // Claims the last quest of the play stage with every earlier one claimed, as the panel
    // and the quest popup do it.
    void ClaimLastQuest() {
        LeaveLastQuestToClaim();
        game::UI_QuestInfo* panel = game::UI_QuestInfo::GetInst();
        ASSERT_NE(panel, nullptr);
        Run(0.1f);
        panel->GetReward_OnClick();
        ASSERT_TRUE(game::UIPopup_QuestInfo::GetActive());
        game::UIPopup_QuestInfo::GetInst()->RewardGet_OnClick();
        ASSERT_TRUE(RunUntil([] { return game::StageManager::instance()->stageClear; }, 1.f)) << "the claim clears the stage";
    }

    // NEXT on the stage-clear screen, once it is up.
    void PressNext() {
        ASSERT_TRUE(RunUntil([] { return game::UI_StageClear::GetActive(); }, 3.f)) << "the stage-clear screen";
        Run(0.5f);  // its opening pop
        // The boss of the stage just won, and only that one.
        const auto& bosses = game::UI_StageClear::GetInst()->bossList;
        const int won = game::StageManager::instance()->currentStageNo;
        for (size_t i = 0; i < bosses.size(); ++i)
            EXPECT_EQ(bosses[i]->activeSelf(), static_cast<int>(i) == won - 1) << "boss " << i + 1 << " after stage " << won;
        Tap<game::UI_StageClear>("Panel/Btn_Next");
        ASSERT_TRUE(game::UIPopup_WorldMap::GetActive()) << "NEXT opens the map";
        Run(kFrame);
        EXPECT_FALSE(game::UI_StageClear::GetActive()) << "and closes the clear screen";
        Run(0.3f);
    }

    // Presses a map button and waits for the stage it loads to start playing.
    void PressAndPlay(const char* path) {
        game::GamePlayManager* gm = game::GamePlayManager::instance();
        const int started = gm->startPlayCount;
        Tap<game::UIPopup_WorldMap>(path);
        ASSERT_TRUE(RunUntil([&] { return gm->startPlayCount > started && stage(); }, 5.f)) << "no stage started";
        Run(0.6f);
    }

    void LoadSavedStage(int stageNo) {
        Save()->SaveStage(stageNo);
        Save()->LoadStageData();
        game::GamePlayManager* gm = game::GamePlayManager::instance();
        const int started = gm->startPlayCount;
        gm->LoadStage();
        ASSERT_TRUE(RunUntil([&] { return gm->startPlayCount > started && stage(); }, 5.f));
        Run(0.6f);
    }

    // The rebuilt stage is wired as a fresh one: HUD, quest panel, bar and camera.
    void ExpectPlaying(int stageNo) {
        game::StageManager* sm = game::StageManager::instance();
        EXPECT_EQ(sm->currentStageNo, stageNo);
        EXPECT_FALSE(sm->stageClear);
        EXPECT_EQ(game::GamePlayManager::instance()->stageNo, stageNo);
        EXPECT_TRUE(game::UIPlay::instance()->gameObject()->activeInHierarchy());
        EXPECT_TRUE(BarShown());
        EXPECT_TRUE(game::UI_QuestInfo::GetActive()) << "the quest panel is back";
        ASSERT_NE(player(), nullptr);
        EXPECT_EQ(game::CameraController::instance()->target.Get(), player()->transform()) << "the camera follows the new tank";
        EXPECT_FALSE(game::UIPopup_WorldMap::GetActive());
    }
};

// With a next stage the screens are reset; after the last one only the bar goes. Either
// way the clear screen comes two seconds after the clear.
TEST_F(StageClearTest, ClearSequenceOpensTheScreenTwoSecondsLater) {
    struct Case {
        const char* name;
        int count;
        bool questPanelStays;
        int savedStage;
    };
    for (const Case& c : {Case{"a next stage", 2, false, 2}, Case{"the last stage", 1, true, 1}}) {
        SCOPED_TRACE(c.name);
        StageCount(c.count);
        if (c.count == 1) LoadSavedStage(1);  // the first case left stage 1 cleared
        Save()->AddGold(120, true);
        stage()->OnClear();
        Run(0.9f);
        EXPECT_TRUE(BarShown());
        Run(0.2f);
        EXPECT_FALSE(BarShown()) << "1 s after the clear";
        EXPECT_EQ(game::UI_QuestInfo::GetActive(), c.questPanelStays);
        EXPECT_EQ(Save()->PlayStage(), c.savedStage);
        EXPECT_EQ(Save()->Gold(), c.count == 1 ? 120 : 0) << "gold belongs to the stage, unless none follows";
        Run(0.8f);
        EXPECT_FALSE(game::UI_StageClear::GetActive());
        Run(0.2f);
        EXPECT_TRUE(game::UI_StageClear::GetActive()) << "1 s after that";
        game::UI_StageClear::SetActive(false);
        Run(kFrame);
    }
}

TEST_F(StageClearTest, ClearingStageOneLeadsThroughNextAndStartToStageTwo) {
    StageCount(3);
    Save()->AddGold(400, true);
    Save()->AddOil(7, true);
    ClaimLastQuest();
    PressNext();
    game::UIPopup_WorldMap* map = game::UIPopup_WorldMap::GetInst();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->btn_Close->activeInHierarchy()) << "after a clear the next stage is the only way on";
    PressAndPlay("Panel/Stage_2/Btn_Start");
    ExpectPlaying(2);
    EXPECT_EQ(Save()->PlayStage(), 2);
    EXPECT_EQ(Save()->Gold(), 0);
    EXPECT_EQ(Save()->Oil(), 0);
    EXPECT_EQ(Save()->GetRadarData().level, 0);
    EXPECT_NE(Save()->GetQuestCompleteData(2, 1), nullptr) << "stage 2's quests are listed";
}

TEST_F(StageClearTest, AfterTheLastStageTheLoopStartsStageOneAfresh) {
    StageCount(3);
    // The first round's stage 1: a building, a radar level, gold and every quest claimed.
    ASSERT_EQ(Save()->PlayStage(), 1);
    Save()->SetBuildingData(game::BuildType::Market);
    Save()->radarData.level = 2;
    Save()->SaveRadarData();
    for (game::QuestCompleteData& r : Save()->questData.QuestCompleteDatas)
        if (r.stage == 1) r.isStart = r.isComplete = r.isGetReward = true;
    Save()->SaveQuestData();
    LoadSavedStage(3);
    ExpectPlaying(3);
    ClaimLastQuest();
    EXPECT_EQ(Save()->PlayStage(), 3) << "nothing is saved after the last stage";
    PressNext();
    game::UIPopup_WorldMap* map = game::UIPopup_WorldMap::GetInst();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->titleAllCleared->activeInHierarchy());
    EXPECT_TRUE(map->btn_Close->activeInHierarchy());
    PressAndPlay("Panel/Btn_Loop");
    ExpectPlaying(1);
    EXPECT_EQ(Save()->StageLoop(), 1);
    EXPECT_EQ(Save()->PlayStage(), 1);
    EXPECT_EQ(Save()->Gold(), 0);
    EXPECT_EQ(Save()->Oil(), 0);
    EXPECT_FALSE(Save()->IsBuildingData("Market")) << "the first round's building";
    EXPECT_EQ(Save()->GetRadarData().level, 0) << "the first round's radar";
    ASSERT_NE(Save()->GetQuestCompleteData(1, 1), nullptr);
    EXPECT_FALSE(Save()->GetQuestCompleteData(1, 1)->isGetReward) << "the first round's quests";
    EXPECT_FALSE(Group(2)->gameObject()->activeSelf()) << "only the first area is open";
    EXPECT_EQ(Save()->GetQuestCompleteData(3, 1), nullptr) << "stage 3 waits for the round to reach it";
}

// The HUD's map button shows where the player is, without the bar, and the tank is safe
// until the map is closed.
TEST_F(StageClearTest, MapButtonOpensTheMapOverAHaltedPlay) {
    game::UIPlay::instance()->Map_OnClick();
    Run(0.3f);
    ASSERT_TRUE(game::UIPopup_WorldMap::GetActive());
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(game::GamePlayManager::instance()->isDamageOff);
    EXPECT_FALSE(game::StageManager::instance()->CheckPossibleFire());
    game::UIPopup_WorldMap* map = game::UIPopup_WorldMap::GetInst();
    EXPECT_TRUE(map->stagemImageList[0]->color.r == 1) << "the current stage";
    for (size_t i = 1; i < map->stagemImageList.size(); ++i) {
        EXPECT_EQ(map->stagemImageList[i]->color.r, 0) << "stage " << i + 1 << " is closed";
        EXPECT_TRUE(map->lockList[i]->activeInHierarchy());
    }
    EXPECT_TRUE(map->hereList[0]->activeInHierarchy());
    Tap<game::UIPopup_WorldMap>("Panel/Btn_Close");
    EXPECT_FALSE(game::UIPopup_WorldMap::GetActive());
    EXPECT_TRUE(BarShown());
    Run(1.1f);
    EXPECT_FALSE(game::GamePlayManager::instance()->isDamageOff);
    EXPECT_TRUE(game::StageManager::instance()->CheckPossibleFire());
}

}  // namespace
}  // namespace worldtest
