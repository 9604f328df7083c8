#pragma once
// Owns the list of stage templates, the live stage and the stage-wide "cleared" flag.
// (First cut: the fields and lookups the player's tank reads; the stage build belongs here too.)
#include "engine/scene/Reflect.h"
#include "game/core/SceneSingleton.h"

#include <set>
#include <string>
#include <vector>

namespace game {

class Stage;

class StageManager : public SceneSingleton<StageManager> {
public:
    std::vector<engine::TemplateRef> stageList;
    int currentStageNo = 0;
    engine::Ref<Stage> currentStage;
    bool stageClear = false;

    static void Reflect(engine::Fields<StageManager>& f) { f("stageList", &StageManager::stageList); }

    int GetStageCount() const { return static_cast<int>(stageList.size()); }
    int CurrentStageNo() const { return currentStageNo; }
    Stage* CurrentStage() const { return currentStage.Get(); }
    Stage* GetStage() const { return currentStage.Get(); }
    bool StageClear() const { return stageClear; }

    // The screens that hold the player's fire while one of them is open. Each of these popups
    // marks itself open and closed here (SetScreenOpen) so the turret can ask before a shot.
    static inline const char* const kFireBlockingScreens[] = {"UIPopup_QuestInfo", "UIPopup_Tank",  "UIPopup_Shop",
                                                            "UIPopup_WorldMap",  "UIPopup_Factory", "UIPopup_Market",
                                                            "UIPopup_SoliderInfo"};
    std::set<std::string> openScreens;
    void SetScreenOpen(const std::string& screen, bool open) {
        if (open) openScreens.insert(screen);
        else openScreens.erase(screen);
    }
    bool IsScreenOpen(const std::string& screen) const { return openScreens.count(screen) != 0; }
    bool CheckPossibleFire() const {
        for (const char* s : kFireBlockingScreens)
            if (IsScreenOpen(s)) return false;
        return true;
    }
};

}  // namespace game
