// The crew-box quest of the shipped stage 1 starts the guided lessons: the box lesson, then
// the equip lesson, then none, with the tutorial layer's dimming to match.
#include "WorldFixture.h"

#include "game/data/QuestData.h"
#include "game/play/GamePlayManager.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITutorial.h"

namespace worldtest {
namespace {

using game::TutorialType;

class TutorialStartTest : public WorldTest {};

TEST_F(TutorialStartTest, TheCrewBoxQuestStartsTheNextUnseenLesson) {
    struct Case {
        const char* name;
        std::vector<TutorialType> seen;
        TutorialType started;
    };
    const Case cases[] = {
        {"new player", {}, TutorialType::ShopBoxOpen},
        {"box opened before", {TutorialType::ShopBoxOpen}, TutorialType::SoldierEquip},
        {"both seen", {TutorialType::ShopBoxOpen, TutorialType::SoldierEquip}, TutorialType::None},
    };
    game::UserDataManager* ud = game::UserDataManager::instance();
    // Every quest before the crew-box quest (id 9) is claimed.
    for (game::QuestCompleteData& r : ud->questData.QuestCompleteDatas) {
        if (r.stage != 1 || r.id >= 9) continue;
        r.isStart = r.isComplete = r.isGetReward = true;
    }
    game::UI_QuestInfo* panel = game::UI_QuestInfo::GetInst();
    ASSERT_NE(panel, nullptr);
    game::UITutorial* layer = game::UIManager::instance()->GetTutorialUI();
    ASSERT_NE(layer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ud->tutorialData.TutorialDatas = c.seen;
        game::GamePlayManager::instance()->currentTutorialType = TutorialType::None;
        layer->OnTutorial(false);
        panel->Refresh();
        Run(0.3f);
        panel->ShowNextQuest();  // the quest's start popup closes
        ASSERT_NE(panel->questData, nullptr);
        EXPECT_EQ(panel->questData->Id, 9);
        EXPECT_EQ(game::GamePlayManager::instance()->currentTutorialType, c.started);
        EXPECT_EQ(layer->bg->activeSelf(), c.started != TutorialType::None) << "dimmed while a lesson runs";
    }
}

}  // namespace
}  // namespace worldtest
