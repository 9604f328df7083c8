#pragma once
// Reading and pressing a screen's parts by their path under the screen's root, as the
// screen tests do.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace worldtest {

inline engine::GameObject* Child(engine::Component* root, const std::string& path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
inline bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
inline std::string TextOf(engine::Component* root, const std::string& path) {
    engine::GameObject* g = Child(root, path);
    auto* t = g ? g->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "<missing " + path + ">";
}
// Clicks the shown button at `path`; a hidden or missing one fails the test.
inline void Press(engine::Component* root, const std::string& path) {
    engine::GameObject* g = Child(root, path);
    ASSERT_TRUE(Shown(g)) << path << " is not shown";
    g->GetComponent<engine::ui::Button>()->Click();
}

}  // namespace worldtest
