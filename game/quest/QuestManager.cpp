#include "game/quest/QuestManager.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void QuestManager::SetQuestTarget() {}
void QuestManager::ResetQuestTarget() {}
}  // namespace game
