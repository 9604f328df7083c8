/*
 * Registers the UI component types under their string names and connects the UI painter to the
 * ImGui layer. The types go into every registry passed in, while the painter is connected only on
 * the first call in the process.
 */
#include "engine/ui/UiTypes.h"

#include "engine/render/ImGuiLayer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"

namespace engine {
void RegisterUiTypes(TypeRegistry& r) {
    using namespace ui;
    // The strings are independent of the C++ names, so renaming a class leaves its registered name
    // unchanged until the string is edited too.
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<GraphicRaycaster>("GraphicRaycaster");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Slider>("Slider");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
    r.Register<LayoutElement>("LayoutElement");
    r.Register<DynamicJoystick>("DynamicJoystick");
    r.Register<FloatingJoystick>("FloatingJoystick");
    r.Register<FixedJoystick>("FixedJoystick");
    r.Register<VariableJoystick>("VariableJoystick");

    // The window host paints every ImGuiLayer hook; a headless run never calls them.
    static bool hooked = false;
    // The flag is shared by all calls, so filling a second registry does not add the hooks again.
    if (!hooked) {
        hooked = true;
        ImGuiLayer::OnBuildFonts([](ImFontAtlas& atlas) { UiPainter::BuildFonts(atlas); });
        // Neither lambda captures anything, so the hooks do not depend on the registry's lifetime.
        ImGuiLayer::OnDrawUi([](ImDrawList* dl) { UiPainter::DrawCurrentScene(dl); });
    }
}
}  // namespace engine
