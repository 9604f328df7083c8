#pragma once
// Placed beside a text: replaces the text with the translation of `keyword` when asked to
// (Localize). The controller asks for every such text once a language is chosen, and again
// for all of them when the player picks another.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

#include <string>

namespace game {

class UILocalizeText : public engine::Component {
public:
    std::string keyword;
    bool Localized = false;

    static void Reflect(engine::Fields<UILocalizeText>& f);

    void Localize();
    // Content check: the keyword names a row of the shipped table, beside a text.
    void Validate(engine::LoadContext& ctx) const override;

    // Registers the text with the controller; it is not changed here (it will be when the
    // controller next localizes).
    void Awake() override;

    // Every live text that has not been localized yet.
    static void LocalizePending();
    // Every live text, localized again (another language was chosen).
    static void RelocalizeAll();
    static void ForgetAll();
};

}  // namespace game
