#pragma once
// Every manager of the game forgets its instance and may be created again. A game that has
// quit refuses to create managers, so each in-process game run (a test, a benchmark round)
// starts from here. Header-only: every folder of .cpp files under tests/ is a test program,
// and the benchmarks include it from the source root.
#include "game/camera/CameraController.h"
#include "game/quest/QuestManager.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/TimeManager.h"
#include "game/core/UIMessageProcess.h"
#include "game/data/CSVReader.h"
#include "game/fx/EffectManager.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/RvManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"

namespace support {

inline void ResetGameManagers() {
    game::GameManager::ResetForTests();
    game::LoadingManager::ResetForTests();
    game::ResourcesManager::ResetForTests();
    game::UIMessageProcess::ResetForTests();
    game::UserDataManager::ResetForTests();
    game::TimeManager::ResetForTests();
    game::StageManager::ResetForTests();
    game::GamePlayManager::ResetForTests();
    game::CameraController::ResetForTests();
    game::QuestManager::ResetForTests();
    game::UIManager::ResetForTests();
    game::CSVReader::ResetForTests();
    game::EffectManager::ResetForTests();
    game::AdsManager::ResetForTests();
    game::Analytics::ResetForTests();
    game::RvManager::ResetForTests();
}

}  // namespace support
