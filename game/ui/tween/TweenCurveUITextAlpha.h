#pragma once
// Fades a UI text in or out: only its alpha moves, red, green and blue stay as they were
// when the tween started. An empty target is the text on this object.
#include "engine/ui/Text.h"
#include "game/ui/tween/TweenCurveOf.h"

namespace game {

class TweenCurveUITextAlpha : public TweenCurveOf<engine::ui::Text, engine::Color> {
public:
    float From = 0;
    float To = 1;

    static void Reflect(engine::Fields<TweenCurveUITextAlpha>& f);

protected:
    engine::Color Read(engine::ui::Text& t) const override { return t.color; }
    void Write(engine::ui::Text& t, const engine::Color& c) override { t.color = c; }
    // The saved colour's alpha follows the last value written, so a rollback restores the
    // colour and keeps the fade where it got to.
    void Apply(engine::ui::Text& t, float factor) override;
};

}  // namespace game
