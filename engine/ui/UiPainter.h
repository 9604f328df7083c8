#pragma once
// Paints the UI's draw list (UiSystem::drawItems) into a Dear ImGui draw list. This is the
// only place that turns widgets into triangles; the window host wires it up with
//   imguiLayer.OnBuildFonts([](ImFontAtlas& a) { engine::ui::UiPainter::BuildFonts(a); });
//   imguiLayer.OnDrawUi([](ImDrawList* dl) { engine::ui::UiPainter::DrawCurrentScene(dl); });
// Text uses DejaVu Sans (regular and bold) baked at a few pixel sizes; each text picks the
// nearest size for its on-screen height, so it stays crisp at every window size. Characters
// DejaVu lacks (Hangul) come from a second face merged into the same fonts.
#include "engine/scene/MathTypes.h"

#include <functional>
#include <string_view>

struct ImDrawList;
struct ImFontAtlas;
struct ImFont;

namespace engine::ui {

class UiSystem;
class Sprite;

class UiPainter {
public:
    // Adds the UI fonts to the atlas (call before the atlas is built).
    static void BuildFonts(ImFontAtlas& atlas);
    static bool fontsReady();
    // Font for a text of `pixels` height: the baked size nearest to it.
    static ImFont* PickFont(float pixels, bool bold);

    static void Draw(ImDrawList* dl, const UiSystem& ui, Vec2 screenSize);
    // The current scene's UI at the input's screen size; nothing when it has no UI.
    static void DrawCurrentScene(ImDrawList* dl);

    // Bitmap sprites need a GPU texture; the host provides the upload (RGBA8). Without
    // one (headless) bitmap sprites draw as their tint colour.
    using TextureUploader = std::function<void*(const unsigned char* rgba, int w, int h)>;
    static void SetTextureUploader(TextureUploader up);

    static constexpr float kBakedSizes[] = {18, 26, 36, 50, 70, 96};
    // Every text may use printable ASCII (the screens' own texts do); other characters
    // draw as the box glyph unless SetTextGlyphs asked for them.
    static constexpr unsigned kBoxGlyph = 0x25A1;  // white square
    // The characters of these texts (the translations in use) are baked too: from the main
    // face where it has them, else from the second face (Hangul). Only these, so the atlas
    // stays small; a change rebuilds the atlas at the next frame.
    static void SetTextGlyphs(std::string_view utf8);
};

// An ImGui context of its own with the UI fonts built, for tests and benchmarks that
// build draw lists without a window.
class HeadlessImGui {
public:
    explicit HeadlessImGui(Vec2 displaySize);
    ~HeadlessImGui();
    HeadlessImGui(const HeadlessImGui&) = delete;
    HeadlessImGui& operator=(const HeadlessImGui&) = delete;
    // Starts a frame and returns its foreground draw list.
    ImDrawList* BeginFrame();
    void EndFrame();

private:
    void* ctx_ = nullptr;
};

}  // namespace engine::ui
