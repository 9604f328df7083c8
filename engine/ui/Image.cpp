/*
 * Reads an image's settings from templates and keeps its sprite and sprite path in step. Both
 * SetSprite overloads write the pair together, and Validate uses it to report a path that gave no
 * sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

void Image::Reflect(Fields<Image>& f) {
    ReflectGraphic(f);
    f.Custom("sprite", [](Image& img, const Json& j, LoadContext& ctx) {
        if (j.is_null()) return img.SetSprite(std::shared_ptr<const Sprite>());
        if (!j.is_string()) return ctx.Error("expected a sprite resource path");
        std::string path = j.get<std::string>();
        img.SetSprite(path);
        if (!path.empty() && !img.sprite_) ctx.Error("sprite \"" + path + "\" not found");
    });
    f("type", &Image::type);
    // A component entry's "type" key names the component, so templates set the kind here.
    f("imageType", &Image::type);
    f("fillMethod", &Image::fillMethod);
    f("fillOrigin", &Image::fillOrigin);
    f("fillAmount", &Image::fillAmount);
    f("fillClockwise", &Image::fillClockwise);
    f("preserveAspect", &Image::preserveAspect);
}

void Image::Validate(LoadContext& ctx) const {
    if (!spritePath_.empty() && !sprite_) ctx.Error("sprite \"" + spritePath_ + "\" not found");
    // Template values are written straight to the field, past the clamp in SetFillAmount, so the
    // range is checked here.
    if (fillAmount < 0 || fillAmount > 1) ctx.Error("fillAmount must be 0..1");
}

void Image::SetSprite(std::shared_ptr<const Sprite> s) {
    sprite_ = std::move(s);
    spritePath_ = sprite_ ? sprite_->path : std::string();
}

// The path is kept even when loading gives no sprite; that is how Validate can name it.
void Image::SetSprite(const std::string& path) {
    spritePath_ = path;
    sprite_ = path.empty() ? nullptr : Sprite::Load(path);
}

void Image::SetFillAmount(float f) { fillAmount = std::clamp(f, 0.f, 1.f); }

}  // namespace engine::ui
