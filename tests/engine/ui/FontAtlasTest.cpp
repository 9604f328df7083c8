// The interface's font atlas: the overlay font and the UI's regular and bold faces at the
// baked sizes, the game's characters only, one byte a texel, and every font file read once.
#include "engine/render/ImGuiLayer.h"
#include "engine/ui/UiPainter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>

using engine::ImGuiLayer;
using engine::ui::UiPainter;

namespace {

TEST(FontAtlas, HoldsTheBakedFacesWithTheGameCharactersInOneBytePerTexel) {
    const std::string regular = TANK_FONT_PATH;
    ASSERT_TRUE(std::filesystem::exists(regular));
    std::string err;
    ImGuiLayer::FontBytes bytes = ImGuiLayer::SharedFontFile(regular, &err);
    ASSERT_TRUE(bytes) << err;
    EXPECT_EQ(ImGuiLayer::SharedFontFile(regular, nullptr), bytes) << "the file is read once and shared";

    const int hook = ImGuiLayer::OnBuildFonts([](ImFontAtlas& a) { UiPainter::BuildFonts(a); });
    ImFontAtlas atlas;
    ImGuiLayer::BuildFonts(atlas, *bytes, 16);
    ASSERT_TRUE(atlas.Build());
    const size_t sizes = std::size(UiPainter::kBakedSizes);
    ASSERT_EQ(atlas.Fonts.Size, static_cast<int>(1 + 2 * sizes)) << "the overlay font, then regular and bold per size";

    // The overlay shows file paths and log lines: it keeps Latin-1. The UI faces hold what
    // the game's texts use and nothing more.
    EXPECT_NE(atlas.Fonts[0]->FindGlyphNoFallback(0xE9), nullptr);
    for (int i = 1; i < atlas.Fonts.Size; ++i) {
        const ImFont* f = atlas.Fonts[i];
        SCOPED_TRACE(testing::Message() << "face " << i << " at " << f->FontSize << " px");
        EXPECT_NE(f->FindGlyphNoFallback('A'), nullptr);
        EXPECT_NE(f->FindGlyphNoFallback('~'), nullptr);
        EXPECT_EQ(f->FindGlyphNoFallback(0xE9), nullptr);
    }
    for (float px : UiPainter::kBakedSizes)
        for (bool bold : {false, true}) EXPECT_FLOAT_EQ(UiPainter::PickFont(px, bold)->FontSize, px);

    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    ASSERT_NE(pixels, nullptr);
    // Every face fits a 2048 x 2048 coverage texture: 4 MB, where four bytes a texel over
    // all of Latin-1 took 2048 x 4096 x 4.
    EXPECT_LE(static_cast<long>(w) * h, 2048L * 2048L);
    ImGuiLayer::RemoveHook(hook);
}

}  // namespace
