#pragma once
// The small base of the popups that live in the scene (settings, rating and the later
// collection screens): what they do when opened and closed. The base does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace game {

class UIPopup : public engine::Component {
public:
    static void Reflect(engine::Fields<UIPopup>&) {}

    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void ClosePopup() {}
};

}  // namespace game
