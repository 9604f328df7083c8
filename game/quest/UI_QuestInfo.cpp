#include "game/quest/UI_QuestInfo.h"

namespace game {
// PARALLEL-STUB: the owner replaces this file.
void UI_QuestInfo::Refresh() {}
void UI_QuestInfo::NextQuest() {}
void UI_QuestInfo::ShowNextQuest() {}
void UI_QuestInfo::InfoOnOff(bool) {}
}  // namespace game
