#pragma once
// A fresh data folder and scene per test, and one set of design tables for the whole
// program (the table manager lives for the process, as in the game).
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/save/GameDataCipher.h"
#include "game/save/SaveJson.h"
#include "game/save/UserDataManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace savetest {

// Stage 1 has four quests (file order differs from chain order), stage 2 two, stage 3 none.
inline const char* kQuestTable =
    "StageNo,Index,Id,QuestType,QuestGoalType,QuestImage,GoalLevel,GoalAmount,RewardType,RewardAmount,RewardImage,Desc\n"
    "1,3,30,Upgrade,Hp,i,0,3,Gold,10,i,Armour\n"
    "1,1,10,Build,Market,i,0,1,Gold,10,i,Build\n"
    "1,2,20,Kill,Tank,i,0,2,Gold,10,i,Kill\n"
    "1,4,40,LevelUp,Soldier,i,0,2,Gold,10,i,Train\n"
    "2,1,10,SellItem,Oil,i,0,10,Gold,10,i,Sell\n"
    "2,2,11,Kill,Tank,i,0,1,Gold,10,i,Kill\n";

inline const char* kSoldierTable =
    "Id,SoldierType,Grade,Name,Level,LevelUpPrice,UpgradePriceType,UpgradePrice,AbilityTypeA,AbilityTypeA_Value,"
    "AbilityTypeB,AbilityTypeB_Value,AbilitySpecialTypeA,AbilitySpecialTypeA_Value,AbilitySpecialTypeB,"
    "AbilitySpecialTypeB_Value\n"
    "1,Driver,Normal,Dan,1,10,Badge,5,Speed,0.5,None,0,None,0,None,0\n"
    "2,Gunner,Normal,Gus,1,10,Badge,5,Attack,2,None,0,None,0,None,0\n"
    "3,SubSoldier,Normal,Sid,1,10,Badge,5,Attack,1,None,0,None,0,None,0\n"
    "4,Medic,Normal,Meg,1,10,Badge,5,Recovery,1,None,0,None,0,None,0\n";

// Loads the tables above into the process-wide table manager once.
void LoadTestTables();

using support::TempFolder;

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }
    // A manager as the loader makes it; Boot() also runs its load step.
    game::UserDataManager* Manager() { return game::UserDataManager::instance(); }
    game::UserDataManager* Boot();
    // Throws away the scene (and with it the manager) and boots again from the store,
    // as a restart of the game would.
    game::UserDataManager* Restart();

    template <class T> T Stored(const std::string& key) {
        auto r = game::savejson::FromJson<T>(Store().GetString(key));
        EXPECT_TRUE(r) << key << " does not hold a readable record";
        return r ? *r : T{};
    }
    game::UserSaveData StoredGameData() {
        auto r = game::GameDataCipher::Decode(Store().GetString("GameData"), game::GameDataCipher::Key());
        EXPECT_TRUE(r) << "GameData does not decode";
        return r ? *r : game::UserSaveData{};
    }
    void PutGameData(const game::UserSaveData& d) {
        Store().SetString("GameData", game::GameDataCipher::Encode(d, game::GameDataCipher::Key()));
    }

    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<engine::Scene> scene_;
    int loadCalls_ = 0;
    int stagesShipped_ = 0;  // Boot() gives the stage manager this many stages (0: none)
};

}  // namespace savetest
