/*
 * Moves one icon along two timed legs, then reports to the currency bar. Show loads the points,
 * durations and face and raises start; Update plays the first leg, then the second, then lowers
 * start, rolls the matching counter and hands the icon back. Show also resets both clocks and all
 * faces, so the same object can be shown again after it lands.
 */
#include "game/ui/UI_DropItem.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CommonFunc.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace game {

void UI_DropItem::Reflect(engine::Fields<UI_DropItem>& f) {
    f("item_Gold", &UI_DropItem::item_Gold)("item_Oil", &UI_DropItem::item_Oil)("item_Gem", &UI_DropItem::item_Gem)(
        "m_dropAnimation01", &UI_DropItem::m_dropAnimation01)("m_dropAnimation02", &UI_DropItem::m_dropAnimation02)(
        "m_time01", &UI_DropItem::m_time01)("m_time02", &UI_DropItem::m_time02)("m_uiCanvas", &UI_DropItem::m_uiCanvas);
}

void UI_DropItem::Initialize(engine::ui::Canvas* canvas) {
    m_uiCanvas.Reset(canvas);
    rectTransform.Reset(GetComponent<engine::ui::RectTransform>());
}

void UI_DropItem::HideFaces() {
    for (auto* face : {&item_Gold, &item_Oil, &item_Gem})
        if (engine::GameObject* g = face->Get()) g->SetActive(false);
}

void UI_DropItem::Show(ItemType type, const engine::Vec3& start01, const engine::Vec3& start02, const engine::Vec3& end,
                       int value, int index, bool isUI, int allValue) {
    if (!rectTransform) rectTransform.Reset(GetComponent<engine::ui::RectTransform>());
    if (!m_uiCanvas && UIManager::IsInstance()) m_uiCanvas.Reset(UIManager::instance()->Canvas());
    start = false;
    HideFaces();
    m_curTime01 = 0;
    m_curTime02 = 0;
    // UI callers pass points already in UI space, so x and y are taken as they are; world points
    // are projected through the canvas. The end point is read as UI space in both cases.
    if (isUI) {
        startPosition01 = {start01.x, start01.y};
        startPosition02 = {start02.x, start02.y};
    } else {
        startPosition01 = CommonFunc::WorldToUIWorldSpace(m_uiCanvas.Get(), start01, 0);
        startPosition02 = CommonFunc::WorldToUIWorldSpace(m_uiCanvas.Get(), start02, 0);
    }
    endPosition = {end.x, end.y};
    itemType = type;
    addValue = value;
    addAllValue = allValue;
    engine::Ref<engine::GameObject>* face = type == ItemType::Gem ? &item_Gem : type == ItemType::Oil ? &item_Oil : &item_Gold;
    if (engine::GameObject* g = face->Get()) g->SetActive(true);
    // The delay goes into working copies, so m_time02 stays as set and reuse does not add up
    // delays. With m_time02 at 1, index 0 flies its second leg in 1 second and index 5 in 1.15.
    m_time01_01 = m_time01;
    m_time02_01 = m_time02 + 0.03f * static_cast<float>(index);  // later icons land later
    Place(startPosition01);
    gameObject()->SetActive(true);
    start = true;
}

void UI_DropItem::Place(const engine::Vec2& p) { transform()->SetPosition(engine::Vec3(p.x, p.y, 0)); }

void UI_DropItem::Update() {
    if (!start) return;
    const float dt = engine::Time::deltaTime();
    // A duration of 0 skips the leg, which also avoids dividing by zero. The clock is tested
    // before it advances, so the last step can pass 1: 0.98 plus 0.05 gives 1.03. Clamping the
    // curve's result keeps the icon between the leg's two points.
    if (m_curTime01 < m_time01_01) {
        m_curTime01 += dt;
        float c = std::clamp(m_dropAnimation01.Evaluate(m_curTime01 / m_time01_01), 0.f, 1.f);
        Place(startPosition01 + c * (startPosition02 - startPosition01));
        return;
    }
    if (m_curTime02 < m_time02_01) {
        m_curTime02 += dt;
        float c = std::clamp(m_dropAnimation02.Evaluate(m_curTime02 / m_time02_01), 0.f, 1.f);
        Place(startPosition02 + c * (endPosition - startPosition02));
        return;
    }
    start = false;
    UIGlobal* bar = UIGlobal::instance();
    if (bar) {
        switch (itemType) {
            case ItemType::Gem: bar->RefreshGem_Rolling(0); break;
            case ItemType::Oil: bar->RefreshOil_Rolling(0); break;
            case ItemType::Gold: bar->RefreshGold_Rolling(0); break;
            default: break;
        }
    }
    HideFaces();
    // Without a bar there is no pool to return to, so the icon just deactivates itself.
    if (bar) bar->ReturnDropItem(this);
    else gameObject()->SetActive(false);
}

void UI_DropItem::SetPosition() {
    engine::Vec3 p = transform()->localPosition();
    transform()->SetLocalPosition(engine::Vec3(p.x, p.y, 0));
}

}  // namespace game
