#pragma once
// The records that last for the whole game: currencies, device settings, the play clock,
// shown tutorials and the item counts. Stored as JSON keyed by field name, in this order.
#include "game/data/GameEnums.h"

#include <vector>

namespace game {

// "GameData", encrypted.
struct UserSaveData {
    int playStage = 1;  // names every per-stage key
    int stageLoop = 0;  // times the last stage was passed and play started over
    int gold = 0;       // stage currency: back to 0 when a new stage begins
    int oil = 0;        // stage currency, carried in the tank's cargo
    int gem = 0;
};

// "EtcUserInfo": device settings and flags.
struct UserEtcInfo {
    int soundState = 0;         // 1 = muted (audio output paused at start)
    int notificationState = 0;  // stored; nothing reads it
    int languageType = 0;       // stored; nothing reads it
    int reviewState = 0;        // 1 = the player closed the rating prompt for good
    int loginCount = 0;         // stored; nothing reads it
    int loginDay = 0;           // stored; nothing reads it
    int vibState = 0;           // 1 = haptics off
};

// "GamePlayTime": whole seconds of this run's play clock, rewritten every second.
struct GamePlayTime {
    int playTime = 0;
};

// "TutorialData": tutorials already shown, each at most once.
struct TutorialSaveData {
    std::vector<TutorialType> TutorialDatas;
};

// "UserItemData": keys and badges (gold, oil and gems live in GameData).
struct UserItemData {
    int key = 0;
    int badge = 0;
};

}  // namespace game
