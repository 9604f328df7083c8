#pragma once
// Base of everything the UI draws (images, texts): a colour and whether it takes touches.
#include "engine/scene/Reflect.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Multiplied onto color when drawn; buttons use it for their pressed/disabled tint so
    // the content's colour stays untouched.
    Color tint{1, 1, 1, 1};

    RectTransform* rectTransform() const;
    void SetAlpha(float a) { color.a = a; }
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

protected:
    template <class T>
    static void ReflectGraphic(Fields<T>& f) {
        f("color", &T::color);
        f("raycastTarget", &T::raycastTarget);
    }
};

}  // namespace engine::ui
