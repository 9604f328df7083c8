/*
 * Makes the quest classes known to the engine by name and gives the popup directory openers for
 * the quest panel and for both pages of the quest popup. Each opener returns whether its screen
 * could be obtained.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/data/TableDataManager.h"
#include "game/quest/QuestManager.h"
#include "game/quest/UIPopup_QuestInfo.h"
#include "game/quest/UI_QuestInfo.h"
#include "game/save/UserDataManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/PopupDirectory.h"

namespace game {

namespace {
// Without a stage manager stage 1 is assumed. When the stage has no current quest its first one
// stands in, and null is left only if the stage has no quests.
const QuestData* ShownQuest() {
    const int stage = StageManager::IsInstance() ? StageManager::instance()->currentStageNo : 1;
    if (const QuestData* q = TableDataManager::instance()->GetCurrentQuestData(stage)) return q;
    auto* all = TableDataManager::instance()->GetCurrentStageQuestDatas(stage);
    return all && !all->empty() ? all->front() : nullptr;
}

// For review: the popup with the current quest, on its start page or its complete page.
bool OpenQuestPopup(bool completePage) {
    const QuestData* q = ShownQuest();
    if (!q) return false;
    UIPopup_QuestInfo::SetActive(true, q, UserDataManager::instance()->GetQuestCompleteData(q->StageNo, q->Id));
    UIPopup_QuestInfo* p = UIPopup_QuestInfo::GetInst();
    if (!p) return false;
    // SetActive has already chosen a page from the saved record, so the pages are swapped
    // afterwards. Both were filled by then, which is why the complete page has content even for an
    // unfinished quest.
    if (completePage) {
        if (p->start) p->start->SetActive(false);
        if (p->complete) p->complete->SetActive(true);
    }
    return true;
}
}  // namespace

// The ":Complete" entry opens the same popup as the plain one and differs only in the page shown.
void RegisterQuestTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<QuestManager>("QuestManager");
    r.Register<UI_QuestInfo>("UI_QuestInfo");
    r.Register<UIPopup_QuestInfo>("UIPopup_QuestInfo");
    PopupDirectory::Register("UI_QuestInfo", [] { return UI_QuestInfo::Inst() != nullptr; });
    PopupDirectory::Register("UIPopup_QuestInfo", [] { return OpenQuestPopup(false); });
    PopupDirectory::Register("UIPopup_QuestInfo:Complete", [] { return OpenQuestPopup(true); });
}

}  // namespace game
