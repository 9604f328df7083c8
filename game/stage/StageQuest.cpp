#include "game/stage/Stage.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void Stage::CheckQuest(int, bool) {}
void Stage::TestCompleteQuest() {}
engine::Transform* Stage::QuestTarget() { return nullptr; }
void Stage::SendStartQuestEvent(int, int) {}
void Stage::SendCompleteQuestEvent(int, int) {}
void Stage::SendFailQuestEvent(int, int) {}
}  // namespace game
