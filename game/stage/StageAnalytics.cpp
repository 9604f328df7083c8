// The stage's analytics events: the quest chain, the tank's deaths and the first factory
// upgrade. Quests are named by stage × 100 + quest id.
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "game/data/QuestData.h"
#include "game/data/TableDataManager.h"
#include "game/services/Analytics.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"

namespace game {

namespace {
int CurrentStageNo() { return StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 0; }

// The publisher's quest events name the quest the stage is on when they are sent, which
// after a claim is already the next one.
std::string CurrentQuestNo() {
    const int stage = CurrentStageNo();
    const QuestData* q = TableDataManager::instance()->GetCurrentQuestData(stage);
    return std::to_string(Analytics::QuestNumber(stage, q ? q->Id : 0));
}
}  // namespace

void Stage::SendStartQuestEvent(int stageNo, int questId) {
    const std::string n = std::to_string(Analytics::QuestNumber(stageNo, questId));
    engine::Log::Info("SendStartQuestEvent : {}", n);
    Analytics::LogEvent("QuestStart:" + n);
    Analytics::ProgressionEvent(ProgressionStatus::Start, n);
    Analytics::PublisherEvent("QuestStart", {{"QuestNo", CurrentQuestNo()}});
}

void Stage::SendFailQuestEvent(int stageNo, int questId) {
    const std::string n = std::to_string(Analytics::QuestNumber(stageNo, questId));
    engine::Log::Info("SendFailQuestEvent : {}", n);
    Analytics::LogEvent("QuestComplete:" + n);
    Analytics::ProgressionEvent(ProgressionStatus::Fail, n);
}

void Stage::SendCompleteQuestEvent(int stageNo, int questId) {
    const std::string n = std::to_string(Analytics::QuestNumber(stageNo, questId));
    engine::Log::Info("SendCompleteQuestEvent : {}", n);
    Analytics::LogEvent("QuestGetReward:" + n);
    Analytics::ProgressionEvent(ProgressionStatus::Complete, n);
    Analytics::PublisherEvent("QuestComplete", {{"QuestNo", CurrentQuestNo()}});
}

void Stage::SendPlayerDieEvent() {
    // Read afresh: once the last quest is claimed there is no quest to die in.
    const QuestData* q = CurrentQuest();
    if (!q) return;
    const std::string n = std::to_string(Analytics::QuestNumber(CurrentStageNo(), q->Id));
    Analytics::LogEvent("PlayerDie:" + n);
    Analytics::PublisherEvent("PlayerDie", {{"QuestNo", n}});
}

void Stage::SendFirstFactoryUpgradeType(FactoryUpgradeType type) {
    const std::string v = std::to_string(CurrentStageNo()) + "_" + engine::EnumName(type);
    Analytics::LogEvent("FactoryUpgradeType:" + v);
    Analytics::PublisherEvent("FactoryUpgradeType", {{"UpgradeType", v}});
}

}  // namespace game
