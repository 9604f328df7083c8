#pragma once
// A tappable widget: tints its target graphic and shrinks a little while pressed (a thumb
// needs to see it took the press), and runs its click handlers when released over itself.
// A tap also plays its click sound: every button clicks unless its template names another
// sound or none ("clickSound": "").
#include "engine/input/PointerEvents.h"
#include "engine/scene/Reflect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

class Graphic;

// Whether a widget takes input: its own switch and every canvas group above it.
bool GroupsAllowInteraction(const GameObject* go);

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic on the same object when empty
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    float pressedScale = 0.94f;
    std::string clickSound = "Sounds/button";  // a sound resource; empty: a silent button

    static void Reflect(Fields<Button>& f);

    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the click handlers as a tap would (also from code, as the tutorial does).
    void Click();
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    void SetInteractable(bool on);

    // Every button click, for the click sound (set once by the audio side).
    static std::function<void(Button&)>& onAnyClick();

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void Validate(LoadContext& ctx) const override;

private:
    void ApplyVisual();
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
    bool pressed_ = false;
    bool lastInteractable_ = true;
    Vec3 restScale_{1};
};

}  // namespace engine::ui
