#include "UiTestKit.h"

#include "engine/render/ImGuiLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"

#include <imgui.h>

#include <memory>

using namespace uitest;

namespace {

// Paints the UI into ImGui draw lists without a window, as the window host would.
class Painter : public UiScene {
protected:
    static void SetUpTestSuite() { imgui = std::make_unique<ui::HeadlessImGui>(Vec2(1080, 1920)); }
    static void TearDownTestSuite() { imgui.reset(); }

    // Paints this frame's UI; the list lives until the next Paint.
    ImDrawList* Paint() {
        Frame();
        ImDrawList* dl = imgui->BeginFrame();
        ui::UiPainter::Draw(dl, Ui(), {1080, 1920});
        imgui->EndFrame();
        return dl;
    }
    // Bounds of every vertex, in the UI's y-up screen space.
    static ui::Rect Bounds(const ImDrawList* dl) {
        Vec2 mn{1e9f}, mx{-1e9f};
        for (const ImDrawVert& v : dl->VtxBuffer) {
            mn = glm::min(mn, Vec2(v.pos.x, 1920 - v.pos.y));
            mx = glm::max(mx, Vec2(v.pos.x, 1920 - v.pos.y));
        }
        return ui::Rect::MinMax(mn, mx);
    }

    static std::unique_ptr<ui::HeadlessImGui> imgui;
};
std::unique_ptr<ui::HeadlessImGui> Painter::imgui;

// The fringe ImGui adds for smooth edges.
constexpr float kEdge = 1.f;

TEST_F(Painter, ImagesLandOnTheirScreenRectangle) {
    GameObject* canvas = Canvas("canvas");
    ui::Image* img = ImageNode("bar", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    ImDrawList* dl = Paint();
    ASSERT_GT(dl->VtxBuffer.Size, 0);
    ExpectRect(Bounds(dl), {100, 100, 200, 100}, kEdge);

    // Filled to a quarter from the left.
    img->type = ui::ImageType::Filled;
    img->SetFillAmount(0.25f);
    dl = Paint();
    ExpectRect(Bounds(dl), {100, 100, 50, 100}, kEdge);
    img->SetFillAmount(0);
    EXPECT_EQ(Paint()->VtxBuffer.Size, 0);
    img->SetFillAmount(3);  // clamped
    EXPECT_EQ(img->fillAmount, 1);
}

TEST_F(Painter, InvisibleWidgetsAddNothing) {
    GameObject* canvas = Canvas("canvas");
    ui::Image* img = ImageNode("img", canvas);
    img->color.a = 0;
    EXPECT_EQ(Paint()->VtxBuffer.Size, 0);
    img->color.a = 1;
    auto* group = canvas->AddComponent<ui::CanvasGroup>();
    group->alpha = 0;
    EXPECT_EQ(Paint()->VtxBuffer.Size, 0);
    group->alpha = 0.5f;
    ImDrawList* dl = Paint();
    ASSERT_GT(dl->VtxBuffer.Size, 0);
    EXPECT_NEAR((dl->VtxBuffer[0].col >> IM_COL32_A_SHIFT) & 0xFF, 128, 1);
}

TEST_F(Painter, MaskClipsItsChildren) {
    GameObject* canvas = Canvas("canvas");
    GameObject* view = Node("view", canvas, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {300, 400}});
    view->AddComponent<ui::RectMask2D>();
    ImageNode("row", view, {.size = {1000, 50}});
    ImDrawList* dl = Paint();
    ASSERT_GT(dl->CmdBuffer.Size, 0);
    bool clipped = false;
    for (const ImDrawCmd& cmd : dl->CmdBuffer) {
        if (cmd.ElemCount == 0) continue;
        // ImGui's clip rectangle is (x0, y0 top, x1, y1 bottom).
        EXPECT_NEAR(cmd.ClipRect.x, 10, 1e-3f);
        EXPECT_NEAR(cmd.ClipRect.y, 1920 - 420, 1e-3f);
        EXPECT_NEAR(cmd.ClipRect.z, 310, 1e-3f);
        EXPECT_NEAR(cmd.ClipRect.w, 1920 - 20, 1e-3f);
        clipped = true;
    }
    EXPECT_TRUE(clipped);

    // Rows scrolled out of the view, or off the screen, are not painted at all.
    const int oneRow = dl->VtxBuffer.Size;
    ImageNode("rowBelow", view, {.pos = {0, -400}, .size = {100, 50}});
    ImageNode("offScreen", canvas, {.pos = {3000, 0}, .size = {100, 50}});
    EXPECT_EQ(Paint()->VtxBuffer.Size, oneRow);
    ImageNode("rowInside", view, {.pos = {0, -100}, .size = {100, 50}});
    EXPECT_GT(Paint()->VtxBuffer.Size, oneRow);
}

TEST_F(Painter, TextWrapsInsideItsBox) {
    ASSERT_TRUE(ui::UiPainter::fontsReady());
    GameObject* canvas = Canvas("canvas");
    auto* text = Node("label", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 600}})->AddComponent<ui::Text>();
    text->fontSize = 40;
    text->alignment = ui::TextAnchor::UpperLeft;
    text->text = "one";
    ui::Rect line = Bounds(Paint());
    EXPECT_GT(line.width, 0);
    EXPECT_LT(line.height, 60);
    EXPECT_NEAR(line.max().y, 700, 20);  // top-aligned

    text->text = "a long sentence that cannot fit on one line of the box";
    ui::Rect block = Bounds(Paint());
    EXPECT_GE(block.x, 100 - kEdge);
    EXPECT_LE(block.max().x, 400 + kEdge);
    EXPECT_GT(block.height, 3 * line.height);

    // A word wider than the box is broken, never drawn past it; without wrapping it is.
    text->text = "Incomprehensibilities";
    EXPECT_LE(Bounds(Paint()).max().x, 400 + kEdge);
    text->wrap = false;
    EXPECT_GT(Bounds(Paint()).max().x, 400);

    // Outlined text draws the rim too: more vertices than the plain one.
    text->text = "rim";
    int plain = Paint()->VtxBuffer.Size;
    text->outline = true;
    EXPECT_GT(Paint()->VtxBuffer.Size, plain);
}

// Plain shapes are drawn under the plain-colour texture name (no texture lookup); every
// glyph, including the ones inside a sprite, comes from the atlas.
TEST_F(Painter, ShapesDrawWithoutTheAtlasAndGlyphsWithIt) {
    ASSERT_TRUE(ui::UiPainter::fontsReady());
    GameObject* canvas = Canvas("canvas");
    ImageNode("panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}});
    ui::Image* icon = ImageNode("icon", canvas, {{0, 0}, {0, 0}, {0, 0}, {500, 100}, {128, 128}});
    icon->SetSprite("Sprites/Icons/Icon_Ad");  // a round badge with "AD" written on it
    ASSERT_TRUE(icon->sprite());
    auto* label = Node("label", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 400}, {300, 100}})->AddComponent<ui::Text>();
    label->fontSize = 40;
    label->text = "PLAY";
    ImDrawList* dl = Paint();
    const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
    // Which kind of draw puts vertices inside each widget (ImGui's y runs down).
    auto inside = [](const ImDrawVert& v, float x0, float y0, float w, float h) {
        return v.pos.x > x0 && v.pos.x < x0 + w && v.pos.y > 1920 - y0 - h && v.pos.y < 1920 - y0;
    };
    bool panelSolid = false, badgeSolid = false, badgeGlyphs = false, labelGlyphs = false, labelSolid = false;
    for (const ImDrawCmd& cmd : dl->CmdBuffer) {
        const bool solid = cmd.GetTexID() == engine::ImGuiLayer::SolidTexture();
        if (!solid && cmd.GetTexID() != atlas) ADD_FAILURE() << "a draw under an unknown texture";
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
            const ImDrawVert& v = dl->VtxBuffer[cmd.VtxOffset + dl->IdxBuffer[cmd.IdxOffset + i]];
            if (inside(v, 100, 100, 300, 200)) panelSolid |= solid;
            if (inside(v, 500, 100, 128, 128)) (solid ? badgeSolid : badgeGlyphs) = true;
            if (inside(v, 100, 400, 300, 100)) (solid ? labelSolid : labelGlyphs) = true;
        }
    }
    EXPECT_TRUE(panelSolid);
    EXPECT_TRUE(badgeSolid) << "the badge's round shape";
    EXPECT_TRUE(badgeGlyphs) << "the letters on the badge";
    EXPECT_TRUE(labelGlyphs);
    EXPECT_FALSE(labelSolid) << "a text has no shapes";
}

}  // namespace
