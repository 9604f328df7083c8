// The shop on the shipped screens: box prices and payment (gems, keys, not enough, a box
// that yields nobody), the video offers' cooldowns kept on the wall clock across a restart,
// the box-opening tutorial's steps, and the play screen's timed offer.
#include "ScreenFixture.h"

#include "engine/anim/Animation.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/ShopTableData.h"
#include "game/data/TableDataManager.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/shop/ShopRewards.h"
#include "game/shop/UIListItem_ShopRv.h"
#include "game/shop/UIListItem_ShopSoldierBox.h"
#include "game/shop/UIPopup_Shop.h"
#include "game/shop/UIPopup_ShopItemGet.h"
#include "game/shop/UIPopup_ShopItemInfo.h"
#include "game/shop/UI_InPlayRv.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UITutorial.h"

#include <algorithm>

using namespace game;

namespace playtest {
namespace {

// Tells whether the player would see the object: an empty reference counts as hidden, and so does
// an active object under an inactive parent, because activeInHierarchy takes the parents into
// account.
template <class T>
bool Shown(const engine::Ref<T>& r) {
    // The branch is chosen at compile time, so a GameObject is asked directly and a component goes
    // through the object it sits on. With a plain if, both calls would have to compile for each T.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return r && r->activeInHierarchy();
    else
        return r && r->gameObject()->activeInHierarchy();
}
std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : "<none>"; }

// 740000 whole days plus 43200 seconds, which is twelve hours, in clock ticks. The expected
// cooldown ends below are computed from this one value.
constexpr int64_t kNoon = engine::WallClock::kTicksPerDay * 740000 + engine::WallClock::kTicksPerSecond * 43200;

// Sets up tables, save, clock and box draw so that a purchase has a predictable outcome. The tests
// work on shared singletons and static hooks, so what SetUp installs in the hooks has to be taken
// out again in TearDown.
class ShopTest : public ScreenTest {
protected:
    // The base fixture comes first and the tables are loaded before any test asks for a shop row.
    void SetUp() override {
        ScreenTest::SetUp();
        bool loaded = false;
        // The flag is checked on the very next line without running a frame, so the load has to
        // call back before it returns. A late or absent callback stops the test here instead of
        // failing later on missing rows.
        TableDataManager::instance()->LoadGameTable([&] { loaded = true; });
        ASSERT_TRUE(loaded);
        UserDataManager::instance()->Load([] {});
        // The wall clock is pinned and stands still while Run advances frames. Cooldown ends can
        // therefore be compared exactly, and a test moves time on only by setting the clock again.
        engine::WallClock::SetNowForTests(kNoon);
        // A seeded stand-in for the crew's draw: every box yields a Normal driver.
        UIPopup_ShopItemGet::drawBox = [](int) {
            // A draw both adds the soldier to the save and returns its dataId. Reading the id from
            // the back of the list relies on the new soldier being appended there.
            UserDataManager* ud = UserDataManager::instance();
            ud->SetNewSoldierData(101, SoldierGrade::Normal);
            return ud->soldierData.SoldierDatas.back().dataId;
        };
    }
    // The draw hook and the clock override are static and would carry over into the next test, so
    // both are cleared before the base fixture is taken down.
    void TearDown() override {
        UIPopup_ShopItemGet::drawBox = nullptr;
        engine::WallClock::SetNowForTests(std::nullopt);
        ScreenTest::TearDown();
    }
    // Returns the soldier box row at this place in the table's order, or null when the index is
    // past the end.
    static const ShopTableData* Box(int index) {
        auto rows = TableDataManager::instance()->GetShopTableDatas(ItemType::Soldier);
        return index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : nullptr;
    }
    static UserDataManager* Save() { return UserDataManager::instance(); }
    static size_t Soldiers() { return Save()->soldierData.SoldierDatas.size(); }
    // Both calls take a difference, not a total, even the one named Set. With 40 gems held and 10
    // wanted, AddGem receives -30.
    static void SetWallet(int gems, int keys) {
        Save()->AddGem(gems - Save()->Gem(), false);
        Save()->SetItemData_Key(keys - Save()->Key());
    }
    // The shop's gold offer, shown and given `info` as the shop does when the offer exists.
    UIListItem_ShopRv* GoldOffer(const ShopRvInfo& info) {
        // The shop has to be open and have run a frame before its instance and offer item are
        // fetched. The item is then activated by hand, because the shop leaves it hidden when no
        // offer is defined. In spite of the name, any reward type can be passed in; the same item
        // displays it. Callers fetch the pointer again each time they reopen the shop.
        UIPopup_Shop::SetActive(true);
        Run(kFrame);
        UIListItem_ShopRv* item = UIPopup_Shop::GetInst()->item_ShopRv_Gold.Get();
        item->gameObject()->SetActive(true);
        item->SetInfo(info);
        return item;
    }
};

// ------------------------------------------------------------------------ rules

TEST(ShopRules, PricePlacementAndCountdownText) {
    // These are plain functions of their arguments, so the test needs no screen, save or clock.
    // Only the B price of the row is filled in, as the key decision depends on that and on the
    // keys held.
    ShopTableData row;
    row.PriceType_B = PriceType::Key;
    row.Price_B = 3;
    struct Case { PriceType typeB; int keys; bool keysPrice; };
    for (const Case& c : {Case{PriceType::Key, 3, true}, Case{PriceType::Key, 2, false}, Case{PriceType::Key, 9, true},
                          Case{PriceType::Gem, 9, false}}) {
        // Keys pay when the B price is in keys and the count covers it: at a price of 3, holding 3
        // or 9 is enough and 2 is not. A B price in gems is refused whatever the key count.
        row.PriceType_B = c.typeB;
        EXPECT_EQ(PaysWithKeys(row, c.keys), c.keysPrice) << c.keys << " keys";
    }
    struct Ad { RewardType reward; AdsType shop, inPlay; };
    // Each reward has one placement for the shop and another for play. Oil is the exception to a
    // one-to-one mapping: it shares both of gold's placements.
    for (const Ad& a : {Ad{RewardType::Gem, AdsType::RV_Shop_Gem, AdsType::RV_InPlay_Gem},
                        Ad{RewardType::Key, AdsType::RV_Shop_Key, AdsType::RV_InPlay_Key},
                        Ad{RewardType::Badge, AdsType::RV_Shop_Badge, AdsType::RV_InPlay_Badge},
                        Ad{RewardType::Gold, AdsType::RV_Shop_Gold, AdsType::RV_InPlay_Gold},
                        Ad{RewardType::Oil, AdsType::RV_Shop_Gold, AdsType::RV_InPlay_Gold}}) {
        EXPECT_EQ(ShopAdsType(a.reward), a.shop);
        EXPECT_EQ(InPlayAdsType(a.reward), a.inPlay);
    }
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds. Each part is padded to two
    // digits.
    EXPECT_EQ(RemainTimeText(3725), "01:02:05");
    EXPECT_EQ(RemainTimeText(59), "00:00:59");
    EXPECT_EQ(RemainTimeText(90061), "25:01:01") << "hours are not wrapped at a day";
}

// ------------------------------------------------------------------------ boxes

TEST_F(ShopTest, ShopListsTheBoxesOnSaleWithTheirPayablePrice) {
    // With one key and no gems, the displayed price follows the keys alone: the second box shows
    // its gem price although the wallet cannot pay it.
    SetWallet(0, 1);
    UIPopup_Shop::SetActive(true);
    Run(kFrame);
    UIPopup_Shop* shop = UIPopup_Shop::GetInst();
    ASSERT_NE(shop, nullptr);
    const auto onSale = TableDataManager::instance()->GetShopTableDatas(ItemType::Soldier);
    // The list is compared with the table rather than with a fixed number, so adding a box to the
    // shipped table does not break the test.
    ASSERT_EQ(shop->uIListItem_ShopSoldierBoxList.size(), onSale.size());
    EXPECT_EQ(CountNamed("UIListItem_ShopSoldierBox_0"), 1);
    // The first box costs one key: it shows the key price; the second needs more and shows gems.
    UIListItem_ShopSoldierBox* first = shop->uIListItem_ShopSoldierBoxList[0].Get();
    UIListItem_ShopSoldierBox* second = shop->uIListItem_ShopSoldierBoxList[1].Get();
    EXPECT_TRUE(Shown(first->priceB));
    EXPECT_FALSE(Shown(first->priceA));
    // The key label reads held over needed, while the gem label below gives just the price.
    EXPECT_EQ(TextOf(first->text_PriceB), "1/" + std::to_string(onSale[0]->Price_B));
    EXPECT_TRUE(Shown(second->priceA));
    EXPECT_EQ(TextOf(second->text_PriceA), std::to_string(onSale[1]->Price_A));
    EXPECT_FALSE(Shown(first->btn_Tutorial));
    // The offers manager defines no offer: all three offers are hidden.
    EXPECT_FALSE(Shown(shop->item_ShopRv_Gold));
    EXPECT_FALSE(Shown(shop->item_ShopRv_Key));

    // The rows are counted by object name, so a row left over from the first build would make the
    // count 2.
    shop->Initialize();  // built again, never twice over
    Run(kFrame);
    EXPECT_EQ(CountNamed("UIListItem_ShopSoldierBox_0"), 1);
}

// Runs each way of pressing a price through the detail popup and checks wallet, roster and screens
// together. A purchase must change all of them, a refusal none but the gem notice.
TEST_F(ShopTest, PayingTakesThePriceOnceASoldierCameOut) {
    const ShopTableData* box = Box(0);
    // The cases below assume gems as the A price and keys as the B price. If the shipped row
    // changes, the test stops here rather than giving misleading mismatches.
    ASSERT_TRUE(box && box->PriceType_A == PriceType::Gem && box->PriceType_B == PriceType::Key);
    struct Case {
        const char* name;
        PriceType pressed;
        int gems, keys;
        int gemsAfter, keysAfter;
        bool soldier, gemNotice;
    };
    // Amounts come from the shipped row, so exact and one-short wallets stay at the boundary when
    // prices are retuned.
    const int a = box->Price_A, b = box->Price_B;
    // The pressed price alone decides. A gem press one short does not fall back on the 5 keys, and
    // a key press one short leaves a sufficient gem balance alone. Only the gem shortage raises
    // the notice, and gold buys nothing even when both real prices are covered.
    const Case cases[] = {
        {"gems exactly", PriceType::Gem, a, 0, 0, 0, true, false},
        {"gems short by one", PriceType::Gem, a - 1, 5, a - 1, 5, false, true},
        {"keys exactly", PriceType::Key, 0, b, 0, 0, true, false},
        {"keys short by one", PriceType::Key, a, b - 1, a, b - 1, false, false},
        {"not a box price", PriceType::Gold, a, b, a, b, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallet(c.gems, c.keys);
        // Soldiers pile up from case to case, so each case compares with the count just before its
        // own press.
        const size_t before = Soldiers();
        UIPopup_ShopItemInfo::SetActive(true, box);
        Run(kFrame);
        UIPopup_ShopItemInfo* info = UIPopup_ShopItemInfo::GetInst();
        ASSERT_NE(info, nullptr);
        info->Buy_OnClick(static_cast<int>(c.pressed));
        Run(kFrame);
        EXPECT_EQ(Save()->Gem(), c.gemsAfter);
        EXPECT_EQ(Save()->Key(), c.keysAfter);
        EXPECT_EQ(Soldiers(), before + (c.soldier ? 1 : 0));
        EXPECT_EQ(UIPopup_ShopItemGet::GetActive(), c.soldier) << "the result opens only for a purchase";
        EXPECT_EQ(UIPopup_ShopItemInfo::GetActive(), !c.soldier) << "the detail closes after a purchase";
        EXPECT_EQ(Shown(bar_->gemNotEnough), c.gemNotice);
        if (c.soldier) {
            UIPopup_ShopItemGet* result = UIPopup_ShopItemGet::GetInst();
            EXPECT_TRUE(Shown(result->getSoldier));
            EXPECT_FALSE(Shown(result->emptyNotice));
            EXPECT_EQ(TextOf(result->text_Level), "Lv. 1");
            EXPECT_FALSE(TextOf(result->text_Name).empty());
            // The result must point at the soldier the draw put into the save, not merely at one
            // of the same kind.
            EXPECT_EQ(result->drawnDataId, Save()->soldierData.SoldierDatas.back().dataId);
        }
        // Cases share the screens, so each must end with both popups closed and the notice
        // expired. Otherwise the notice from "gems short by one" would still be showing when "keys
        // exactly" expects none.
        UIPopup_ShopItemGet::SetActive(false);
        UIPopup_ShopItemInfo::SetActive(false);
        Run(2.1f);  // the gem notice goes
    }

    // A result still on screen is no new box: a price pressed meanwhile takes nothing.
    SetWallet(a, b);
    // The wallet covers both prices, so the refused second press cannot be put down to a lack of
    // keys. The one extra soldier expected at the end is from the gem purchase.
    const size_t before = Soldiers();
    UIPopup_ShopItemInfo::SetActive(true, box);
    Run(kFrame);
    UIPopup_ShopItemInfo::GetInst()->Buy_OnClick(static_cast<int>(PriceType::Gem));
    Run(kFrame);
    ASSERT_TRUE(UIPopup_ShopItemGet::GetActive());
    UIPopup_ShopItemInfo::SetActive(true, box);
    Run(kFrame);
    UIPopup_ShopItemInfo::GetInst()->Buy_OnClick(static_cast<int>(PriceType::Key));
    Run(kFrame);
    EXPECT_EQ(Save()->Key(), b);
    EXPECT_EQ(Soldiers(), before + 1);
}

TEST_F(ShopTest, ABoxThatYieldsNobodyCostsNothingAndSaysSo) {
    // Weights summing to zero: the crew's own draw finds nobody.
    UIPopup_ShopItemGet::drawBox = nullptr;
    // This is a reference into the shared table, so the row added under id 77 is seen by the draw.
    // It is erased at the end to leave the table as it was.
    auto& boxes = TableDataManager::instance()->SoldierBoxTableDatas;
    SoldierBoxTableData zero;
    zero.BoxId = 77;
    zero.SoldierId = 101;
    zero.SoldierGrade = SoldierGrade::Normal;
    zero.Rate = 0;
    boxes[77].push_back(zero);
    // Working on a copy changes the box id for this test alone; the prices remain the shipped
    // ones.
    ShopTableData row = *Box(0);
    row.BoxId = 77;
    // Either price could be paid, which leaves the empty draw as the only reason for nothing being
    // taken.
    SetWallet(row.Price_A, row.Price_B);
    const size_t before = Soldiers();

    UIPopup_ShopItemInfo::SetActive(true, &row);
    Run(kFrame);
    UIPopup_ShopItemInfo::GetInst()->Buy_OnClick(static_cast<int>(PriceType::Key));
    Run(kFrame);
    EXPECT_EQ(Save()->Key(), row.Price_B);
    EXPECT_EQ(Save()->Gem(), row.Price_A);
    EXPECT_EQ(Soldiers(), before);
    UIPopup_ShopItemGet* result = UIPopup_ShopItemGet::GetInst();
    ASSERT_NE(result, nullptr);
    // The result screen opens for an empty draw too, but with the notice in place of the soldier.
    EXPECT_TRUE(Shown(result->emptyNotice));
    EXPECT_FALSE(Shown(result->getSoldier));
    EXPECT_TRUE(UIPopup_ShopItemInfo::GetActive()) << "nothing bought: the detail stays to choose again";

    // Pressed again while the result is up: still nothing taken, no second result screen.
    UIPopup_ShopItemInfo::GetInst()->Buy_OnClick(static_cast<int>(PriceType::Gem));
    Run(kFrame);
    EXPECT_EQ(Save()->Gem(), row.Price_A);
    EXPECT_EQ(CountNamed("UIPopup_ShopItemGet"), 1);
    boxes.erase(77);
}

TEST_F(ShopTest, BoxOpeningTutorialRunsFromTheShopToTheEquipStep) {
    // The tutorial type is set before the shop opens, because the shop's rows decide between
    // tutorial button and normal prices while they are shown.
    GamePlayManager::instance()->currentTutorialType = TutorialType::ShopBoxOpen;
    SetWallet(0, Box(0)->Price_B);
    UITutorial* tutorial = ui_->GetTutorialUI();
    tutorial->OnTutorial(true);

    UIPopup_Shop::SetActive(true);
    Run(kFrame);
    UIListItem_ShopSoldierBox* first = UIPopup_Shop::GetInst()->uIListItem_ShopSoldierBoxList[0].Get();
    UIListItem_ShopSoldierBox* second = UIPopup_Shop::GetInst()->uIListItem_ShopSoldierBoxList[1].Get();
    // On the first box the tutorial button replaces both prices, and the detail popup does the
    // same further down.
    EXPECT_TRUE(Shown(first->btn_Tutorial));
    EXPECT_FALSE(Shown(first->priceA) || Shown(first->priceB));
    EXPECT_EQ(TextOf(first->text_PriceTutorial), "1/1");
    EXPECT_FALSE(Shown(second->btn_Tutorial)) << "only the first box leads the tutorial";

    first->Buy_OnClick();
    Run(kFrame);
    EXPECT_FALSE(UIPopup_Shop::GetActive()) << "the shop steps aside for the box detail";
    UIPopup_ShopItemInfo* info = UIPopup_ShopItemInfo::GetInst();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Shown(info->btn_Tutorial));
    EXPECT_FALSE(Shown(info->priceA) || Shown(info->priceB));

    info->Buy_OnClick(static_cast<int>(PriceType::Key));
    Run(kFrame);
    // Two separate things track progress. Paying with keys records ShopBoxOpen as done in the
    // save, while currentTutorialType keeps its value until the result is collected.
    const auto& done = Save()->tutorialData.TutorialDatas;
    EXPECT_NE(std::find(done.begin(), done.end(), TutorialType::ShopBoxOpen), done.end()) << "paying with keys saves it";
    EXPECT_EQ(Save()->Key(), 0);
    EXPECT_FALSE(Shown(tutorial->bg)) << "the result hides the dimming";
    EXPECT_EQ(GamePlayManager::instance()->currentTutorialType, TutorialType::ShopBoxOpen);

    // Collecting the soldier is what moves the tutorial on to SoldierEquip, and it leaves none of
    // the three shop screens open for that step.
    UIPopup_ShopItemGet::GetInst()->Get_OnClick();
    Run(kFrame);
    EXPECT_EQ(GamePlayManager::instance()->currentTutorialType, TutorialType::SoldierEquip);
    EXPECT_FALSE(UIPopup_ShopItemGet::GetActive());
    EXPECT_FALSE(UIPopup_ShopItemInfo::GetActive());
    EXPECT_FALSE(UIPopup_Shop::GetActive());
}

TEST_F(ShopTest, HudShopButtonOpensTheShopAndItsCloseGivesPlayBack) {
    UIPlay* hud = ui_->GetPlayUI();
    hud->Shop_OnClick();
    Run(kFrame);
    EXPECT_TRUE(UIPopup_Shop::GetActive());
    // Opening the shop from the HUD also switches damage off and registers the screen by name with
    // StageManager; closing has to undo both.
    EXPECT_TRUE(GamePlayManager::instance()->IsDamageOff());
    EXPECT_TRUE(StageManager::IsScreenOpen("UIPopup_Shop"));
    UIPopup_Shop::GetInst()->Close_OnClick();
    Run(kFrame);
    EXPECT_FALSE(UIPopup_Shop::GetActive());
    EXPECT_FALSE(StageManager::IsScreenOpen("UIPopup_Shop"));
    // The screen is unregistered within a frame of closing, but damage is checked only after a
    // further 1.5 seconds, so a short delay before it returns is allowed.
    Run(1.5f);
    EXPECT_FALSE(GamePlayManager::instance()->IsDamageOff());
}

// ------------------------------------------------------------------------ video offers

TEST_F(ShopTest, OfferCooldownSurvivesARestartAndEndsOnTheWallClock) {
    // An offer of 250 gold with a cooldown of 3600 seconds.
    ShopRvInfo gold{AdsRewardType::Shop, RewardType::Gold, 250, 3600};
    UIListItem_ShopRv* offer = GoldOffer(gold);
    EXPECT_TRUE(Shown(offer->btn_GetRv));
    EXPECT_EQ(TextOf(offer->text_RewardCount), "250");

    const int goldBefore = Save()->Gold();
    // The answer is handed in directly, with no video played: 0 means it did not pay, 1 that it
    // did.
    offer->OnRewardResult(0);  // a video that did not pay still starts the cooldown
    Run(kFrame);
    EXPECT_EQ(Save()->Gold(), goldBefore);
    const ShopRvData* saved = Save()->GetShopRvData(RewardType::Gold);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->time, engine::WallClock::AddSeconds(kNoon, 3600));

    // The game closes; 100 s later it starts again and the shop reopens.
    UIPopup_Shop::SetActive(false);
    Run(kFrame);
    // The save manager is reset and loaded again, so the cooldown seen from here on has to come
    // from stored data. Pointers from the earlier manager, such as saved, are not used past this
    // point.
    UserDataManager::ResetForTests();
    UserDataManager::instance()->Load([] {});
    // The clock is moved before the offer is shown again, since the remaining time is worked out
    // from it when the offer gets its info.
    engine::WallClock::SetNowForTests(engine::WallClock::AddSeconds(kNoon, 100));
    offer = GoldOffer(gold);
    EXPECT_TRUE(Shown(offer->btn_GetRv_Dis));
    EXPECT_FALSE(Shown(offer->btn_GetRv));
    // 3600 less the 100 seconds gone by is 3500, which is 58 minutes (3480) and 20 seconds.
    EXPECT_EQ(offer->remainTime, 3500);
    EXPECT_EQ(TextOf(offer->text_RemainRvTime), "00:58:20");

    // A tap on a cooling offer asks for nothing: the saved end stays.
    offer->RewardGetAds_OnClick();
    Run(kFrame);
    // A tap that started a new cooldown would have moved the end to 3700 seconds after noon.
    EXPECT_EQ(Save()->GetShopRvData(RewardType::Gold)->time, engine::WallClock::AddSeconds(kNoon, 3600));

    // Less than a second left counts as over.
    UIPopup_Shop::SetActive(false);
    Run(kFrame);
    // Half a second remains. The remainder is cut to whole seconds, which gives 0 and frees the
    // offer.
    engine::WallClock::SetNowForTests(engine::WallClock::AddSeconds(kNoon, 3599.5));
    offer = GoldOffer(gold);
    EXPECT_TRUE(Shown(offer->btn_GetRv));
    EXPECT_EQ(offer->remainTime, 0);
}

TEST_F(ShopTest, OfferCountsDownThenFreesItselfAndPaysItsReward) {
    // The 2.5 seconds left are cut to 2. Frames then count them down: 1 after 1.1 seconds, 0 after
    // 2.1. The wall clock does not move meanwhile, so the countdown runs on play time once it has
    // started.
    Save()->SetShopRvData(RewardType::Gem, engine::WallClock::AddSeconds(kNoon, 2.5));
    UIListItem_ShopRv* offer = GoldOffer({AdsRewardType::Shop, RewardType::Gem, 15, 600});
    EXPECT_EQ(offer->remainTime, 2);
    Run(1.1f);
    EXPECT_EQ(TextOf(offer->text_RemainRvTime), "00:00:01");
    Run(1.0f);
    EXPECT_TRUE(Shown(offer->btn_GetRv));
    EXPECT_EQ(Save()->GetShopRvData(RewardType::Gem), nullptr) << "the finished cooldown is forgotten";

    struct Pay { RewardType type; int count; };
    for (const Pay& p : {Pay{RewardType::Gem, 15}, Pay{RewardType::Key, 2}, Pay{RewardType::Badge, 5},
                         Pay{RewardType::Gold, 300}}) {
        // All four balances are noted before the payment, so the checks also catch a reward
        // credited to the wrong one.
        const int gem = Save()->Gem(), key = Save()->Key(), badge = Save()->Badge(), gold = Save()->Gold();
        offer = GoldOffer({AdsRewardType::Shop, p.type, p.count, 600});
        offer->OnRewardResult(1);
        Run(kFrame);
        EXPECT_EQ(Save()->Gem() - gem, p.type == RewardType::Gem ? p.count : 0);
        EXPECT_EQ(Save()->Key() - key, p.type == RewardType::Key ? p.count : 0);
        EXPECT_EQ(Save()->Badge() - badge, p.type == RewardType::Badge ? p.count : 0);
        EXPECT_EQ(Save()->Gold() - gold, p.type == RewardType::Gold ? p.count : 0);
        const ShopRvData* cooling = Save()->GetShopRvData(p.type);
        ASSERT_NE(cooling, nullptr);
        // More than two seconds of frames have run by now, yet the end is exactly 600 seconds
        // after noon, because it is taken from the pinned clock.
        EXPECT_EQ(cooling->time, engine::WallClock::AddSeconds(kNoon, 600));
        UIPopup_Shop::SetActive(false);
        Run(kFrame);
    }
}

TEST_F(ShopTest, InPlayOfferRunsIntroIdleAndEndsByTimeOrByAVideo) {
    UIPlay* hud = ui_->GetPlayUI();
    // The offer sits under the HUD, so Shown would report it hidden for as long as the HUD itself
    // is inactive.
    hud->gameObject()->SetActive(true);  // play has started
    ASSERT_TRUE(hud->inPlayRv);
    UI_InPlayRv* offer = hud->inPlayRv->GetComponent<UI_InPlayRv>();
    ASSERT_NE(offer, nullptr);
    InPlayRvInfo info;
    info.rewardType = RewardType::Gold;
    info.rewardIcon = "Sprites/Icons/Icon_Gold";
    info.rewardCount = 300;
    // The offer lasts two seconds. The slider holds seconds too, so it starts at 2 and reaches 0
    // at the end.
    info.showTime = 2;

    hud->ShowInPlayRv(nullptr);
    EXPECT_FALSE(Shown(hud->inPlayRv)) << "no offer shows nothing";
    hud->ShowInPlayRv(&info);
    EXPECT_TRUE(Shown(hud->inPlayRv));
    EXPECT_EQ(TextOf(offer->text_RewardCount), "x300");
    EXPECT_FLOAT_EQ(offer->slider_ShowTime->value(), 2.f);
    offer->RewardGet_OnClick();  // during the intro a tap does nothing
    EXPECT_TRUE(offer->rvInfo.has_value());
    // The intro's length is read from the clip, so retiming the animation does not break the test.
    // The extra 0.15 seconds gets past the switch to the idle clip.
    const float intro = offer->animation->Length("UI_Reward_Btn_Intro_01");
    Run(intro + 0.15f);
    EXPECT_TRUE(offer->isStart);
    EXPECT_TRUE(offer->animation->IsPlaying("UI_Reward_Btn_Idle_01"));
    // Part of the 0.15 seconds may already have run off the bar, so the test measures the drop
    // over one second instead of expecting a fixed value.
    const float left = offer->slider_ShowTime->value();
    Run(1.0f);
    EXPECT_NEAR(left - offer->slider_ShowTime->value(), 1.f, 0.03f) << "the bar runs down with play time";
    // Together with the second before, 2.1 seconds have passed since the reading, more than the
    // full two of the offer.
    Run(1.1f);
    EXPECT_FALSE(offer->rvInfo.has_value()) << "timed out";
    EXPECT_FALSE(offer->isStart);
    EXPECT_FLOAT_EQ(offer->slider_ShowTime->value(), 0.f);
    EXPECT_TRUE(offer->animation->IsPlaying("UI_Reward_Btn_Outro_01"));

    // A watched video pays a tenth of a second later; one that did not pay grants nothing.
    struct Answer { int result; int paid; };
    for (const Answer& a : {Answer{1, 300}, Answer{0, 0}}) {
        hud->ShowInPlayRv(&info);
        Run(intro + 0.15f);
        const int gold = Save()->Gold();
        offer->OnRewardResult(a.result);
        // rvInfo is already empty while the gold is still to come, so the delayed payment cannot
        // depend on reading it later.
        EXPECT_FALSE(offer->rvInfo.has_value()) << "the offer is over either way";
        EXPECT_EQ(Save()->Gold(), gold);
        // 0.15 seconds is just past the tenth of a second after which a paid video is credited.
        Run(0.15f);
        EXPECT_EQ(Save()->Gold() - gold, a.paid);
    }

    StageManager::instance()->stageClear = true;
    // The previous offer is put away first, so that finding it hidden afterwards shows that the
    // cleared stage kept the new one from appearing.
    hud->OffnPlayRv();
    hud->ShowInPlayRv(&info);
    EXPECT_FALSE(Shown(hud->inPlayRv)) << "a cleared stage shows no offer";
}

}  // namespace
}  // namespace playtest
