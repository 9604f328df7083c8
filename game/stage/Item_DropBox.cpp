/*
 * Runs a reward box from InitDropBox until it is opened or its time runs out. A sensor touch
 * either opens it at once through GetDropBox or, for a video box whose id is already noted, only
 * shows the popup bound to this box. Opening picks table rows with ChooseRows, gives each to Pay
 * and reports the quest. Both endings go through Remove, so the save record and the object
 * disappear together.
 */
#include "game/stage/Item_DropBox.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/play/Player.h"
#include "game/save/UserDataManager.h"
#include "game/shop/UI_DropBoxGet.h"
#include "game/stage/PickupCommon.h"
#include "game/stage/Stage.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {
bool IsNotedAdsBox(int dropBoxId) {
    const auto& ids = UserDataManager::instance()->notiData.NotiPrisonAds;
    return std::find(ids.begin(), ids.end(), dropBoxId) != ids.end();
}
}  // namespace

// The box info has to be stored before ShowLook, which finds the model by its dropBoxId.
void Item_DropBox::InitDropBox(int dataId, DropBoxInfo boxInfo, float time) {
    if (engine::GameObject* fx = supplyBoxEffect.Get()) fx->SetActive(true);
    dropDataId = dataId;
    dropBoxInfo = boxInfo;
    hasInfo = true;
    remainTime = time;
    ShowLook();
    StartCoroutine(Countdown());
}

void Item_DropBox::ShowLook() {
    TableDataManager* tables = TableDataManager::instance();
    const auto* rows = tables ? tables->GetDropBoxDatas(dropBoxInfo.dropBoxId) : nullptr;
    // The first row decides the kind for the whole box, and the video-box test overrides it.
    BoxType kind = rows && !rows->empty() ? rows->front().BoxType : BoxType::None;
    if (tables && tables->IsAdsBox(dropBoxInfo.dropBoxId)) kind = BoxType::Ads;
    const bool known = std::any_of(looks.begin(), looks.end(), [kind](const DropBoxLook& l) { return l.boxType == kind; });
    // Every look is switched, so a model left active in the template is turned off. When no look
    // has the wanted kind, the first one is shown, so the box is not invisible.
    for (size_t i = 0; i < looks.size(); ++i)
        if (engine::GameObject* g = looks[i].look.Get()) g->SetActive(known ? looks[i].boxType == kind : i == 0);
}

engine::Routine Item_DropBox::Countdown() {
    for (;;) {
        co_await engine::WaitGameTime{1.f};
        remainTime -= 1.f;
        if (remainTime <= 0) {
            // The popup is closed only when it is showing this very box; one opened for another
            // box stays. It goes first so that it does not keep offering a box that is being
            // destroyed.
            if (UI_DropBoxGet::GetActive() && UI_DropBoxGet::GetInst()->item_DropBox.Get() == this) UI_DropBoxGet::SetActive(false);
            Remove();
            co_return;
        }
    }
}

void Item_DropBox::Remove() {
    UserDataManager::instance()->RemoveDropBox(dropDataId);
    engine::Destroy(gameObject());
}

void Item_DropBox::OnTriggerEnter(engine::Collider* other) {
    if (!PickupCommon::IsPickupSensor(other) || !hasInfo || remainTime <= 0) return;
    TableDataManager* tables = TableDataManager::instance();
    if (tables && tables->IsAdsBox(dropBoxInfo.dropBoxId)) {
        if (IsNotedAdsBox(dropBoxInfo.dropBoxId)) {
            // A second video box of this id opens only through a rewarded video.
            UI_DropBoxGet::SetActive(true, this);
            // The box stays unopened and its countdown keeps running behind the popup.
            return;
        }
        // The id is noted before the opening, which then continues below like that of an ordinary
        // box.
        UserDataManager::instance()->SetPrisonAdsNoti(dropBoxInfo.dropBoxId);
    }
    GetDropBox();
}

void Item_DropBox::OnTriggerExit(engine::Collider* other) {
    if (!PickupCommon::IsPickupSensor(other) || remainTime <= 0) return;
    isGet = false;
    if (IsNotedAdsBox(dropBoxInfo.dropBoxId)) UI_DropBoxGet::SetActive(false);
}

// The result points into `rows`, so the table must outlive it. The random draw is passed in, which
// makes the choice repeatable for a given number.
std::vector<const DropItemBoxTableData*> Item_DropBox::ChooseRows(const TableDataManager::Rows<DropItemBoxTableData>& rows,
                                                                  const std::function<int(int total)>& draw) {
    std::vector<const DropItemBoxTableData*> paid;
    std::vector<const DropItemBoxTableData*> drawing;
    int total = 0;
    for (const DropItemBoxTableData& row : rows) {
        // Rows with a rate enter the draw even when they hold neither reward nor ability; drawing
        // such a row pays nothing, because Pay then matches neither branch.
        if (row.Rate != 0) {
            drawing.push_back(&row);
            total += row.Rate;
        } else if (row.RewardType != ItemType::None || row.TankAbilityType != TankAbilityType::None) {
            paid.push_back(&row);
        }
    }
    // With rates 30 and 70 the total is 100: r = 29 picks the first row (30 > 29), r = 30 the
    // second (30 is not above 30, 100 is). An r equal to the total would pick no row at all.
    const int r = total > 0 ? draw(total) : 0;
    int sum = 0;
    for (const DropItemBoxTableData* row : drawing) {
        sum += row->Rate;
        if (sum > r) {
            paid.push_back(row);
            break;
        }
    }
    return paid;
}

// A row that names both a reward and an ability pays only the reward.
void Item_DropBox::Pay(const DropItemBoxTableData& row) {
    if (row.RewardType != ItemType::None) {
        PickupCommon::Credit(row.RewardType, row.RewardAmount, transform()->position(),
                             fmt::format("drop box {} row {}", row.BoxId, row.Id));
        if (row.RewardType == ItemType::Gold)
            if (Stage* stage = PickupCommon::CurrentStage())
                stage->ReportQuest(QuestType::GetItem, QuestGoalType::Gold, row.RewardAmount);
    } else if (row.TankAbilityType != TankAbilityType::None) {
        if (Player* player = PickupCommon::CurrentPlayer()) player->SetBoxAbility(&row);
    }
}

void Item_DropBox::GetDropBox() {
    if (isGet) return;
    TableDataManager* tables = TableDataManager::instance();
    const auto* rows = tables ? tables->GetDropBoxDatas(dropBoxInfo.dropBoxId) : nullptr;
    if (!rows) {
        engine::Log::Info("_boxDatas is Null !!!! : {}", dropBoxInfo.dropBoxId);
        return;
    }
    // Set only once the rows are found, so a box without rows does not count as opened, and before
    // paying, so a second call cannot pay again.
    isGet = true;
    for (const DropItemBoxTableData* row : ChooseRows(*rows, [](int total) { return engine::Random::Range(0, total); }))
        Pay(*row);
    if (Stage* stage = PickupCommon::CurrentStage()) stage->ReportQuest(QuestType::GetItem, QuestGoalType::SupplyBox, 1);
    Remove();
}

}  // namespace game
