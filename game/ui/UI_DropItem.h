#pragma once
// One flying currency icon: from where the currency was earned it jumps to a bounce point
// and then flies to its counter on the bar, each leg eased by its curve; when it lands the
// counter rolls to the saved amount and the icon goes back to the bar's pool.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"
#include "game/ui/tween/KeyframeCurve.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

class UI_DropItem : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> item_Gold, item_Oil, item_Gem;
    KeyframeCurve m_dropAnimation01 = KeyframeCurve::Ramp();
    KeyframeCurve m_dropAnimation02 = KeyframeCurve::Ramp();
    float m_time01 = 1, m_time02 = 1;
    float m_time01_01 = 0, m_time02_01 = 0;
    float m_curTime01 = 0, m_curTime02 = 0;
    engine::Ref<engine::ui::Canvas> m_uiCanvas;
    engine::Vec2 startPosition01{0}, startPosition02{0}, endPosition{0};
    ItemType itemType = ItemType::None;
    bool start = false;
    // The icon's part of the drop and the whole drop; kept for the record only.
    int addValue = 0, addAllValue = 0;

    static void Reflect(engine::Fields<UI_DropItem>& f);

    void Initialize(engine::ui::Canvas* canvas);
    void Show(ItemType itemType, const engine::Vec3& startPosition01, const engine::Vec3& startPosition02,
              const engine::Vec3& endPosition, int addValue, int index, bool isUI, int addAllValue);
    void Update() override;
    void SetPosition();

private:
    void HideFaces();
    void Place(const engine::Vec2& p);
};

}  // namespace game
