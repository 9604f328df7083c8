// Loading a crew the tables do not fully know: every soldier stays owned, the ones the
// soldier table has no row for are named in the log, and a slot naming a soldier the
// player does not own comes back empty.
#include "SaveFixture.h"

#include "engine/scene/Log.h"

namespace savetest {
namespace {

using game::SoldierGrade;
using game::SoldierSlotType;
using game::UserDataManager;

TEST_F(SaveTest, UnknownSoldiersAreKeptAndNamedAndStrangersLeaveTheirSlot) {
    UserDataManager* m = Boot();
    m->SetNewSoldierData(1, SoldierGrade::Normal);   // a driver the table knows
    m->SetNewSoldierData(77, SoldierGrade::Normal);  // no such soldier
    m->SetNewSoldierData(2, SoldierGrade::Normal);
    m->soldierData.SoldierDatas.back().soldierGrade = 9;  // a grade past the table
    m->SaveSoldierData();
    m->EquipSoldier(1);
    m->soldierSlotData.SoldierSlotDatas[0].equipId = 42;  // nobody the player owns
    m->SaveSoldierSlotData();

    engine::LogCapture log;
    UserDataManager* again = Restart();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->soldierData.SoldierDatas.size(), 3u);
    EXPECT_TRUE(log.Contains("saved soldiers not in the soldier table, kept and left out: 2 (soldier 77, level 1, grade 1), "
                             "3 (soldier 2, level 1, grade 9)"));
    EXPECT_FALSE(log.Contains("(soldier 1,"));
    EXPECT_EQ(again->soldierSlotData.SoldierSlotDatas[0].equipId, 0);
    EXPECT_TRUE(log.Contains("named soldier 42"));
}

}  // namespace
}  // namespace savetest
