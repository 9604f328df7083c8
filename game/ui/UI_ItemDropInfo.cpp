#include "game/ui/UI_ItemDropInfo.h"

#include "engine/ui/Text.h"

namespace game {

void UI_ItemDropInfo::Reflect(engine::Fields<UI_ItemDropInfo>& f) {
    f("text_Time", &UI_ItemDropInfo::text_Time)("text_Count", &UI_ItemDropInfo::text_Count);
}

void UI_ItemDropInfo::Init(engine::Transform* t) {
    target.Reset(t);
    isInit = true;
}
void UI_ItemDropInfo::SetTime(int) {}
void UI_ItemDropInfo::SetCount(int) {}
void UI_ItemDropInfo::LateUpdate() {}

}  // namespace game
