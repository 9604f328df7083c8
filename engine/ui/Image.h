#pragma once
// A coloured rectangle, optionally showing a sprite: stretched (Simple), with fixed-size
// borders (Sliced) or partly filled (Filled: bars, timers).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void Reflect(Fields<Image>& f);
    void Validate(LoadContext& ctx) const override;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    const std::string& spritePath() const { return spritePath_; }
    void SetSprite(std::shared_ptr<const Sprite> s);
    // Loads by resource path ("Sprites/Icons/Icon_Gold"); an unknown path leaves no sprite.
    void SetSprite(const std::string& resourcePath);
    void SetFillAmount(float f);

private:
    std::shared_ptr<const Sprite> sprite_;
    std::string spritePath_;
};

}  // namespace engine::ui

TANK_ENUM_NAMES(engine::ui::ImageType, {"Simple", 0}, {"Sliced", 1}, {"Filled", 2});
TANK_ENUM_NAMES(engine::ui::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2});
