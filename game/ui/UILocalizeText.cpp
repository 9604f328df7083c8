/*
 * Keeps two lists of handles to keyword texts: those that have awoken, and those waiting for their
 * first translation. Awake enters a text in both. LocalizePending works off the waiting list,
 * while RelocalizeAll goes through the full list and so can drop the waiting one. The Localized
 * flag stops a text from being translated twice until RelocalizeAll clears it.
 */
#include "game/ui/UILocalizeText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationTable.h"
#include "game/ui/StringsOlvenic.h"

#include <vector>

namespace game {
namespace {

// Handles, not pointers: a popup's texts go away with the popup.
std::vector<engine::Ref<UILocalizeText>>& All() {
    // Built on first use, so the list is ready however early the first text awakes.
    static std::vector<engine::Ref<UILocalizeText>> all;
    return all;
}
std::vector<engine::Ref<UILocalizeText>>& Pending() {
    static std::vector<engine::Ref<UILocalizeText>> pending;
    return pending;
}

void Prune(std::vector<engine::Ref<UILocalizeText>>& v) {
    std::erase_if(v, [](const engine::Ref<UILocalizeText>& r) { return !r.Get(); });
}

}  // namespace

void UILocalizeText::Reflect(engine::Fields<UILocalizeText>& f) { f("keyword", &UILocalizeText::keyword); }

void UILocalizeText::Awake() {
    // Pruning at each Awake keeps dead handles from piling up as popups come and go.
    Prune(All());
    All().emplace_back(this);
    Pending().emplace_back(this);
}

void UILocalizeText::Validate(engine::LoadContext& ctx) const {
    if (keyword.empty()) ctx.Error("keyword is empty");
    else if (!ShippedLocalizationTable().ids.count(keyword))
        ctx.Error("keyword \"" + keyword + "\" is not in the translation table LocalString/" + StringsOlvenic::stringsResourceFileName);
    if (!GetComponent<engine::ui::Text>()) ctx.Error("no text beside the keyword \"" + keyword + "\"");
}

void UILocalizeText::Localize() {
    if (Localized) return;
    // Localized stays false here, so a later call can still succeed once a keyword is set.
    if (keyword.empty()) {
        engine::Log::Warn("Keyword for localization is not initialized");
        return;
    }
    // The engine's only text kind is the UI text; it has no capitals style to undo.
    if (auto* t = GetComponent<engine::ui::Text>()) {
        t->SetText(StringsOlvenic::Get(keyword));
    } else {
        engine::Log::Error("UILocalizeText: {} has no text component", gameObject()->name());
    }
    Localized = true;
}

void UILocalizeText::LocalizePending() {
    if (Pending().empty()) return;
    // Localizing may open nothing new, but take the list first all the same.
    auto pending = std::move(Pending());
    Pending().clear();
    // A text destroyed while it was waiting gives null and is passed over.
    for (auto& r : pending)
        if (UILocalizeText* t = r.Get()) t->Localize();
}

void UILocalizeText::RelocalizeAll() {
    // The loop below uses each handle without a null test and relies on this pruning.
    Prune(All());
    Pending().clear();
    for (auto& r : All()) {
        UILocalizeText* t = r.Get();
        t->Localized = false;
        t->Localize();
    }
}

void UILocalizeText::ForgetAll() {
    All().clear();
    Pending().clear();
}

}  // namespace game
