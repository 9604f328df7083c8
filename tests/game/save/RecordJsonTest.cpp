// The stored text of the records and of "GameData".
#include "SaveFixture.h"

namespace savetest {
namespace {

using namespace game;
using game::savejson::FromJson;
using game::savejson::ToJson;

// The whole text is compared, so a renamed, reordered or added member fails here even if reading
// still works. Records left at their defaults also pin the starting values, such as playStage 1
// beside gold 0.
TEST(RecordJson, MembersAreWrittenInDeclaredOrderUnderTheirNames) {
    struct Case {
        std::string written, expected;
    };
    SupplyBoxData box;
    box.dataId = 101;
    // 1.5 and 0.25 are exact in binary, so the float members print as those short texts.
    box.posX = 1.5f;
    // Above 2^53 (about 9.0e15) a double no longer holds each whole number, so these digits
    // survive only if the value stays an integer all the way to the text.
    box.time = 638'712'345'678'901'234;
    box.boxInfo.respawnTime = 0.25f;
    // Enums are stored as their numbers: Key appears as 8 in the expected text and the drone slot
    // below as 101. Renumbering an enum would change what stored records mean.
    box.boxInfo.dropItemInfos = {{ItemType::Key, 2}};
    SoldierSlotData slot{SoldierSlotType::Slot_Drone_1, true, 4};
    const Case cases[] = {
        {ToJson(UserSaveData{}), R"({"playStage":1,"stageLoop":0,"gold":0,"oil":0,"gem":0})"},
        {ToJson(UserEtcInfo{}),
         R"({"soundState":0,"notificationState":0,"languageType":0,"reviewState":0,"loginCount":0,"loginDay":0,"vibState":0})"},
        {ToJson(FactorySaveData{}), R"({"hpLevel":0,"damageLevel":0,"fireSpeedLevel":0,"cargoLevel":0,"speedLevel":0})"},
        {ToJson(QuestSaveData{{{1, 10, 2, true, false, false}}}),
         R"({"QuestCompleteDatas":[{"stage":1,"id":10,"completeGoalAmount":2,"isStart":true,"isComplete":false,"isGetReward":false}]})"},
        {ToJson(SupplyBoxSaveData{{box}}),
         R"({"SupplyBoxDatas":[{"dataId":101,"posX":1.5,"posY":0.0,"posZ":0.0,"time":638712345678901234,"boxInfo":{"id":0,"respawnTime":0.25,"dropItemInfos":[{"ItemType":8,"DropAmount":2}]}}]})"},
        {ToJson(SoldierSlotSaveData{{slot}}), R"({"SoldierSlotDatas":[{"slotType":101,"open":true,"equipId":4}]})"},
        {ToJson(BossSaveData{{3}, {{3, 9}}}), R"({"BossIds":[3],"BossDatas":[{"dataId":3,"time":9}]})"},
        {ToJson(StageBuildingSaveData{{{2, "Radar"}}}), R"({"StageBuildingDatas":[{"stage":2,"buildingName":"Radar"}]})"},
        {ToJson(ShopRvSaveData{{{RewardType::Badge, 5}}}), R"({"ShopRvDatas":[{"rewardType":4,"time":5}]})"},
        {ToJson(TutorialSaveData{{TutorialType::SoldierEquip}}), R"({"TutorialDatas":[2]})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

template <class T>
class EveryRecord : public ::testing::Test {};
using Records = ::testing::Types<UserSaveData, UserEtcInfo, GamePlayTime, TutorialSaveData, UserItemData, TankSaveData,
                                 FactorySaveData, RadarSaveData, QuestSaveData, StageBuildingSaveData, SoldierSaveData,
                                 SoldierSlotSaveData, DropItemSaveData, SupplyBoxSaveData, DropBoxSaveData,
                                 VehicleSaveData, NotiSaveData, PrisonSaveData, BossSaveData, ShopRvSaveData>;
TYPED_TEST_SUITE(EveryRecord, Records);

TYPED_TEST(EveryRecord, AnEmptyObjectReadsAsTheDefaultsAndTextRoundTrips) {
    auto empty = FromJson<TypeParam>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(ToJson(*empty), ToJson(TypeParam{}));
    auto again = FromJson<TypeParam>(ToJson(*empty));
    ASSERT_TRUE(again);
    EXPECT_EQ(ToJson(*again), ToJson(*empty));
    // Empty or cut-off text is not JSON; the list, null, number and string are valid JSON but not
    // objects. Each is refused rather than read as a default record, so a caller can tell damage
    // from an empty save.
    for (const char* bad : {"", "[]", "null", "5", "{", "\"text\""}) EXPECT_FALSE(FromJson<TypeParam>(bad)) << bad;
}

TEST(RecordJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // The unknown member is nested and sits between two known ones, so gem is read only if the
    // whole of extra is skipped.
    auto g = FromJson<UserSaveData>(R"({"gold":12,"extra":{"deep":[1,2]},"gem":3})");
    ASSERT_TRUE(g);
    // A missing member keeps the value the record is built with, here 1, instead of being zeroed.
    EXPECT_EQ(g->playStage, 1);
    EXPECT_EQ(g->gold, 12);
    EXPECT_EQ(g->gem, 3);
    auto q = FromJson<QuestSaveData>(R"({"QuestCompleteDatas":[{"id":4}]})");
    ASSERT_TRUE(q);
    ASSERT_EQ(q->QuestCompleteDatas.size(), 1u);
    EXPECT_EQ(q->QuestCompleteDatas[0].id, 4);
    EXPECT_FALSE(q->QuestCompleteDatas[0].isStart);
    // A null list member counts as empty, although null in place of the whole record is refused.
    auto n = FromJson<NotiSaveData>(R"({"NotiPrisonAds":null})");
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->NotiPrisonAds.empty());
}

// No problem list is passed here, so one bad member is enough to lose the whole record. The reason
// starts with the path to that member, with list positions counted from 0.
TEST(RecordJson, MembersOfTheWrongKindMakeTheRecordUnreadable) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // A string or bool is not a number at all, while 2.5 is one that the member cannot hold, so it
    // is reported as out of range. 3000000000 lies past the 32-bit limit of 2147483647, and 1e300
    // past 64 bits as well.
    const Case cases[] = {
        {R"({"gold":"100"})", "gold: expected a whole number"},
        {R"({"gold":true})", "gold: expected a whole number"},
        {R"({"gold":2.5})", "gold: number out of range"},
        {R"({"gold":3000000000})", "gold: number out of range"},
        {R"({"gold":-3000000000})", "gold: number out of range"},
        {R"({"gold":1e300})", "gold: number out of range"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(FromJson<UserSaveData>(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.reason) << c.text;
    }
    std::string why;
    // 1e39 fits a double but is above the largest float, about 3.4e38.
    EXPECT_FALSE(FromJson<SupplyBoxSaveData>(R"({"SupplyBoxDatas":[{"boxInfo":{"respawnTime":1e39}}]})", &why));
    EXPECT_EQ(why, "SupplyBoxDatas[0].boxInfo.respawnTime: number out of range");
    EXPECT_FALSE(FromJson<QuestSaveData>(R"({"QuestCompleteDatas":[{"isStart":1}]})", &why));
    EXPECT_EQ(why, "QuestCompleteDatas[0].isStart: expected true or false");
    EXPECT_FALSE(FromJson<StageBuildingSaveData>(R"({"StageBuildingDatas":{}})", &why));
    EXPECT_EQ(why, "StageBuildingDatas: expected a list");
    // A whole number written as 3.0 by another writer is still a whole number.
    EXPECT_EQ(FromJson<UserSaveData>(R"({"gold":3.0})")->gold, 3);
}

// A problem list as third argument changes the outcome: FromJson still returns a record, and each
// bad member adds an entry and keeps its default. In the second case playStage 1e300 falls back to
// 1, stageLoop true falls back to 0, and oil 5 is read normally.
TEST(RecordJson, MemberByMemberReadingKeepsTheGoodAndNamesTheBad) {
    struct Case {
        const char* text;
        std::vector<std::string> problems;
        const char* readBack;  // the record as it is then written
    };
    const Case cases[] = {
        {R"({"playStage":3,"gold":"100","gem":9})", {"gold: expected a whole number (default kept)"},
         R"({"playStage":3,"stageLoop":0,"gold":0,"oil":0,"gem":9})"},
        {R"({"playStage":1e300,"stageLoop":true,"oil":5})",
         {"playStage: number out of range (default kept)", "stageLoop: expected a whole number (default kept)"},
         R"({"playStage":1,"stageLoop":0,"gold":0,"oil":5,"gem":0})"},
        {R"({"playStage":2})", {}, R"({"playStage":2,"stageLoop":0,"gold":0,"oil":0,"gem":0})"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        auto r = FromJson<UserSaveData>(c.text, nullptr, &problems);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(problems, c.problems) << c.text;
        EXPECT_EQ(ToJson(*r), c.readBack);
    }
    // Inside lists: a bad item of plain values is left out, a bad member of an item keeps
    // the item.
    std::vector<std::string> problems;
    auto quests = FromJson<QuestSaveData>(
        R"({"QuestCompleteDatas":[{"stage":1,"id":10,"isStart":1},{"stage":1,"id":20,"isComplete":true}]})", nullptr, &problems);
    ASSERT_TRUE(quests);
    ASSERT_EQ(quests->QuestCompleteDatas.size(), 2u);
    EXPECT_EQ(quests->QuestCompleteDatas[0].id, 10);
    EXPECT_FALSE(quests->QuestCompleteDatas[0].isStart);
    EXPECT_TRUE(quests->QuestCompleteDatas[1].isComplete);
    EXPECT_EQ(problems, std::vector<std::string>{"QuestCompleteDatas[0].isStart: expected true or false (default kept)"});
    problems.clear();
    // A plain list value has no default to fall back on, so "two" is dropped and 2 moves up to
    // position 1 of the result. The problem names the position in the stored text.
    auto tutorials = FromJson<TutorialSaveData>(R"({"TutorialDatas":[1,"two",2]})", nullptr, &problems);
    ASSERT_TRUE(tutorials);
    EXPECT_EQ(tutorials->TutorialDatas, (std::vector<TutorialType>{TutorialType::ShopBoxOpen, TutorialType::SoldierEquip}));
    EXPECT_EQ(problems, std::vector<std::string>{"TutorialDatas[1]: expected a whole number (left out)"});
    // Text that is not a JSON object stays unreadable.
    std::string why;
    EXPECT_FALSE(FromJson<UserSaveData>("[1]", &why, &problems));
    EXPECT_EQ(why, "not a JSON object");
}

TEST(RecordJson, SixtyFourBitTicksKeepEveryDigit) {
    // Zero, a tick count, both ends of the 64-bit range, and 2^53 + 1, which a double would turn
    // into 9007199254740992. The minimum is written as a subtraction because its digits without
    // the sign do not fit a signed 64-bit literal.
    for (int64_t t : {int64_t{0}, int64_t{638'712'345'678'901'234}, int64_t{9'223'372'036'854'775'807},
                      int64_t{-9'223'372'036'854'775'807 - 1}, int64_t{(int64_t{1} << 53) + 1}}) {
        DropBoxSaveData d;
        d.DropBoxDatas.push_back({});
        d.DropBoxDatas[0].time = t;
        auto back = FromJson<DropBoxSaveData>(ToJson(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->DropBoxDatas[0].time, t);
        EXPECT_NE(ToJson(d).find(std::to_string(t)), std::string::npos);
    }
}

TEST(GameDataText, EncryptionIsStableReversibleAndKeyBound) {
    UserSaveData g;
    g.playStage = 5;
    g.gold = 1234;
    g.gem = -7;
    const std::string key = GameDataCipher::Key();
    std::string a = GameDataCipher::Encode(g, key), b = GameDataCipher::Encode(g, key);
    EXPECT_EQ(a, b) << "the fixed zero vector gives the same text for the same record";
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    auto back = GameDataCipher::Decode(a, key);
    ASSERT_TRUE(back);
    EXPECT_EQ(ToJson(*back), ToJson(g));

    std::string why;
    // This key has 32 characters like the default one, so it is refused for its content, not its
    // length.
    EXPECT_FALSE(GameDataCipher::Decode(a, std::string(32, 'x'), &why));
    EXPECT_EQ(why, "does not decrypt with the save key");
    // Base64 comes in groups of four characters, so the text without its first one has an
    // impossible length and is refused before any decryption.
    EXPECT_FALSE(GameDataCipher::Decode(a.substr(1), key, &why));
    EXPECT_EQ(why, "not Base64 text");
    // The plain text under the cipher is the record's JSON.
    EXPECT_EQ(GameDataCipher::DecryptText(a, key).value(), ToJson(g));
}

TEST(GameDataText, TheDefaultKeyIsUsedUnlessTheSettingSaysOtherwise) {
    EXPECT_EQ(std::string(GameDataCipher::kDefaultKey).size(), 32u);
    unsetenv("TANKYARD_SAVE_KEY");
    EXPECT_EQ(GameDataCipher::ReadKeySetting(), GameDataCipher::kDefaultKey);
    setenv("TANKYARD_SAVE_KEY", "0123456789abcdef0123456789ABCDEF", 1);
    EXPECT_EQ(GameDataCipher::ReadKeySetting(), "0123456789abcdef0123456789ABCDEF");
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // Sixteen characters instead of 32: the setting is ignored with a log entry and the default
    // key is used.
    setenv("TANKYARD_SAVE_KEY", "too-short-secret", 1);
    EXPECT_EQ(GameDataCipher::ReadKeySetting(), GameDataCipher::kDefaultKey);
    EXPECT_TRUE(log.Contains("save_key setting"));
    EXPECT_FALSE(log.Contains("too-short-secret")) << "the key is never logged";
    // The environment belongs to the whole test program; a value left set would change the key for
    // tests that run later.
    unsetenv("TANKYARD_SAVE_KEY");
    engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace savetest
