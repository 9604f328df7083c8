// Characters the UI's main face lacks (Hangul) come from the second face, merged into the
// same baked fonts; characters neither face has draw as a box; without the second face
// the atlas still builds.
#include "engine/render/ImGuiLayer.h"
#include "engine/scene/Log.h"
#include "engine/ui/GlyphFallback.h"
#include "engine/ui/UiPainter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>

using engine::ImGuiLayer;
using engine::ui::UiPainter;

namespace {

constexpr uint32_t kHan = 0xD55C;      // 한
constexpr uint32_t kEAcute = 0xE9;     // é, in DejaVu
constexpr uint32_t kPrivate = 0xE000;  // in no font

// Expands ImGui-style ranges, inclusive first and last pairs closed by a 0. The loop needs two
// values left, so the closing 0 is never read as a pair and a list of just {0} gives nothing. The
// counter is wider than 16 bits, so a range ending at 0xFFFF still ends.
std::vector<unsigned short> Flatten(const std::vector<unsigned short>& ranges) {
    std::vector<unsigned short> cps;
    for (size_t i = 0; i + 1 < ranges.size(); i += 2)
        for (unsigned c = ranges[i]; c <= ranges[i + 1]; ++c) cps.push_back(static_cast<unsigned short>(c));
    return cps;
}
bool In(const std::vector<unsigned short>& ranges, uint32_t cp) {
    auto cps = Flatten(ranges);
    return std::find(cps.begin(), cps.end(), cp) != cps.end();
}

TEST(GlyphFallback, EachCharacterGoesToTheFirstFaceThatHasIt) {
    ASSERT_TRUE(std::filesystem::exists(TANK_FALLBACK_FONT_PATH)) << "install fonts-nanum (tools/install-deps.sh)";
    auto main = ImGuiLayer::SharedFontFile(TANK_FONT_PATH, nullptr);
    auto second = ImGuiLayer::SharedFontFile(TANK_FALLBACK_FONT_PATH, nullptr);
    ASSERT_TRUE(main && second);
    // A coverage built from null has no characters and stands in for an absent second face.
    const engine::ui::FaceCoverage mainCover(main.get()), secondCover(second.get()), none(nullptr);

    // A is ASCII and left out, the second 한 is a duplicate, EE 80 80 is the UTF-8 form of U+E000,
    // and FF can never occur in UTF-8.
    const auto wanted = engine::ui::CodePointsBeyondAscii("A한é\xEE\x80\x80한\xFF");
    EXPECT_EQ(wanted, (std::vector<uint32_t>{kEAcute, kHan, kPrivate})) << "distinct, sorted, malformed bytes skipped";

    auto plan = engine::ui::PlanGlyphs(wanted, mainCover, secondCover, UiPainter::kBoxGlyph);
    // Neither A nor ~ is in the wanted list: the plan adds printable ASCII and the box glyph by
    // itself.
    EXPECT_TRUE(In(plan.mainRanges, 'A') && In(plan.mainRanges, '~') && In(plan.mainRanges, UiPainter::kBoxGlyph));
    EXPECT_TRUE(In(plan.mainRanges, kEAcute)) << "the main face keeps what it has, though the second has it too";
    EXPECT_FALSE(In(plan.mainRanges, kHan));
    // Comparing the whole list also shows that é was not given to the second face as well.
    EXPECT_EQ(Flatten(plan.fallbackRanges), (std::vector<unsigned short>{kHan}));
    EXPECT_EQ(plan.missing, (std::vector<uint32_t>{kPrivate}));

    auto alone = engine::ui::PlanGlyphs(wanted, mainCover, none, UiPainter::kBoxGlyph);
    // With nothing to take from the second face, only the terminator is left.
    EXPECT_EQ(alone.fallbackRanges, (std::vector<unsigned short>{0}));
    EXPECT_EQ(alone.missing, (std::vector<uint32_t>{kHan, kPrivate}));
}

// Builds the UI fonts alone into an atlas, as the window host does.
struct AtlasBuild {
    // Registered by its initialiser, before the constructor body builds the fonts, because the UI
    // faces are added through this hook.
    int hook = ImGuiLayer::OnBuildFonts([](ImFontAtlas& a) { UiPainter::BuildFonts(a); });
    ImFontAtlas atlas;
    AtlasBuild() {
        auto bytes = ImGuiLayer::SharedFontFile(TANK_FONT_PATH, nullptr);
        ImGuiLayer::BuildFonts(atlas, *bytes, 16);
        atlas.Build();
    }
    // The hook and the glyph texts outlive this object unless undone here. Fonts from PickFont
    // belong to the atlas, so use them only while this object lives.
    ~AtlasBuild() {
        ImGuiLayer::RemoveHook(hook);
        UiPainter::SetTextGlyphs("");
    }
};

TEST(GlyphFallback, TheBakedFontsDrawHangulFromTheSecondFaceAndBoxesForTheRest) {
    // Must come before the build, which bakes only the characters known by then; 한 is among them.
    UiPainter::SetTextGlyphs("상점 한글");
    AtlasBuild b;
    for (float px : UiPainter::kBakedSizes)
        for (bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << px << " px" << (bold ? " bold" : ""));
            ImFont* f = UiPainter::PickFont(px, bold);
            ASSERT_NE(f, nullptr);
            const ImFontGlyph* han = f->FindGlyphNoFallback(static_cast<ImWchar>(kHan));
            ASSERT_NE(han, nullptr);
            EXPECT_GT(han->X1 - han->X0, 0.f) << "a drawn glyph, not an empty one";
            // U+3131 is a Hangul letter absent from the text above, so finding it would mean a
            // whole block was baked.
            EXPECT_EQ(f->FindGlyphNoFallback(0x3131), nullptr) << "only the characters the texts use";
            EXPECT_EQ(f->FallbackChar, UiPainter::kBoxGlyph);
            // A lookup of a character in neither face lands on the very same glyph as the box.
            EXPECT_EQ(f->FindGlyph(static_cast<ImWchar>(kPrivate)), f->FindGlyphNoFallback(UiPainter::kBoxGlyph));
        }
}

TEST(GlyphFallback, WithoutTheSecondFaceTheAtlasBuildsAndSaysSoOnce) {
    // Set before any build here, so that the second face is looked for at a path that does not
    // exist.
    setenv("TANK_FALLBACK_FONT", "/nonexistent/NoSuchFont.ttf", 1);
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    UiPainter::SetTextGlyphs("한글");
    {
        // Two builds, so a message logged by each of them would be counted twice below.
        AtlasBuild first;
        AtlasBuild second;
        ImFont* f = UiPainter::PickFont(36, false);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->FindGlyphNoFallback(static_cast<ImWchar>(kHan)), nullptr);
        // 한 is in the texts but has no face to come from, so it is drawn as the box.
        EXPECT_EQ(f->FindGlyph(static_cast<ImWchar>(kHan)), f->FindGlyphNoFallback(UiPainter::kBoxGlyph));
    }
    EXPECT_EQ(log.Count("NoSuchFont.ttf"), 1) << log.Text();
    engine::Log::SetQuiet(false);
    unsetenv("TANK_FALLBACK_FONT");
}

}  // namespace
