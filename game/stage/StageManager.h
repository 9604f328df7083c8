#pragma once
// Owns the ordered list of stage templates, builds one stage at a time and keeps the
// stage-wide "cleared" flag.
#include "engine/scene/Reflect.h"
#include "game/core/SceneSingleton.h"

#include <string>
#include <vector>

namespace game {

class Player;
class Stage;

class StageManager : public SceneSingleton<StageManager> {
public:
    std::vector<engine::TemplateRef> stageList;
    int currentStageNo = 0;
    engine::Ref<Stage> currentStage;
    bool stageClear = false;

    static void Reflect(engine::Fields<StageManager>& f) { f("stageList", &StageManager::stageList); }

    void Awake() override;
    void OnDestroy() override;

    int GetStageCount() const { return static_cast<int>(stageList.size()); }
    int CurrentStageNo() const { return currentStageNo; }
    bool StageClear() const { return stageClear; }
    void LoadStage(int stageNo);
    Stage* CurrentStage() const { return currentStage.Get(); }
    // The live stage's tank, or null (no stage manager, no stage, or a stage without a player).
    static Player* CurrentPlayer();
    // False while a screen that holds the player's fire is open.
    bool CheckPossibleFire() const;

    // The popups report themselves open and closed by their class name; seven of them
    // hold the turret's fire while open.
    static void SetScreenOpen(const std::string& screen, bool open);
    static bool IsScreenOpen(const std::string& screen);

private:
    engine::Routine BuildStage(engine::TemplateRef tpl);
};

}  // namespace game
