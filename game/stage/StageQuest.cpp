// The stage's side of the quest chain: turning reports into progress, the debug completion,
// and the camera's target for a new quest.
#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"
#include "game/play/Player.h"
#include "game/quest/QuestManager.h"
#include "game/quest/QuestRules.h"
#include "game/quest/QuestTargets.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {
int CurrentStageNo() { return StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 0; }

void RefreshPanel() {
    if (UI_QuestInfo::GetActive())
        if (UI_QuestInfo* panel = UI_QuestInfo::GetInst()) panel->Refresh();
}
}  // namespace

const QuestData* Stage::CurrentQuest() {
    questCurrentData = TableDataManager::instance()->GetCurrentQuestData(CurrentStageNo());
    return questCurrentData;
}

void Stage::ConnectQuestReports() {
    UserDataManager* ud = UserDataManager::instance();
    engine::Ref<Stage> self(this);
    ud->onQuestStart = [self](int stageNo, int questId) {
        if (Stage* s = self.Get()) s->SendStartQuestEvent(stageNo, questId);
    };
    ud->onQuestComplete = [self](int stageNo, int questId) {
        if (Stage* s = self.Get()) s->SendFailQuestEvent(stageNo, questId);
    };
    // The manager keeps the indicators fresh every frame; it must exist before play.
    QuestManager::instance();
}

void Stage::CheckQuest(int checkGoalLevel, bool isRefresh) {
    const QuestData* q = CurrentQuest();
    if (!q) return;
    UserDataManager* ud = UserDataManager::instance();
    ud->SetCurrentQuestCompleteData(q->StageNo, q->Id, QuestRules::CheckValue(*q, checkGoalLevel, *ud));
    if (isRefresh) RefreshPanel();
}

void Stage::ReportQuest(QuestType type, QuestGoalType goal, int checkGoalLevel) {
    if (QuestRules::Is(CurrentQuest(), type, goal)) CheckQuest(checkGoalLevel, true);
}

void Stage::TestCompleteQuest() {
    const QuestData* q = CurrentQuest();
    if (!q) return;
    int v = QuestRules::TestCompleteValue(*q);
    // A building the stage does not have can never be bought: the test button is then the
    // only way past its quest.
    if (q->QuestType == QuestType::Build) {
        const BuildType b = QuestRules::GoalBuilding(q->QuestGoalType);
        if (b != BuildType::None && !QuestTargets::Building(*this, b, engine::Vec3(0))) v = q->GoalAmount;
    }
    UserDataManager::instance()->SetCurrentQuestCompleteData(q->StageNo, q->Id, v);
    RefreshPanel();
}

engine::Transform* Stage::QuestTarget() {
    const QuestData* q = CurrentQuest();
    if (!q) return nullptr;
    const engine::Vec3 from = player ? player->transform()->position() : engine::Vec3(0);
    switch (q->QuestType) {
        case QuestType::Build:
            return QuestTargets::Building(*this, QuestRules::GoalBuilding(q->QuestGoalType), from);
        case QuestType::SellItem: {
            if (q->QuestGoalType != QuestGoalType::Oil) return nullptr;
            UserDataManager* ud = UserDataManager::instance();
            // Only the first oil sale is shown the way to the market.
            if (ud->notiData.NotiOilSell != 0) return nullptr;
            ud->SetOilSellNoti();
            return QuestTargets::Building(*this, BuildType::Market, from);
        }
        case QuestType::Kill: return QuestTargets::KillTarget(*this, *q, from, false);
        default: return nullptr;
    }
}

}  // namespace game
