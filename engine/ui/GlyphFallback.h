#pragma once
// Which face draws which character. The UI's main face (DejaVu Sans) has no Hangul; a
// second face does. Each character the texts use goes to the main face when it has the
// glyph, else to the second one; characters neither has draw as the box glyph.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {

// The characters of a TrueType file's character map (answers false for every character
// when the file is absent or not a font).
class FaceCoverage {
public:
    explicit FaceCoverage(const std::vector<unsigned char>* ttf);
    ~FaceCoverage();
    FaceCoverage(const FaceCoverage&) = delete;
    FaceCoverage& operator=(const FaceCoverage&) = delete;
    bool Has(uint32_t codepoint) const;

private:
    void* info_ = nullptr;  // the rasteriser's font record
};

struct GlyphPlan {
    // ImGui glyph ranges: pairs of first, last, ending in 0.
    std::vector<unsigned short> mainRanges;
    std::vector<unsigned short> fallbackRanges;
    std::vector<uint32_t> missing;  // in neither face
};

// The distinct characters of a UTF-8 text beyond printable ASCII, in order (malformed
// bytes are skipped; characters beyond the basic plane too, the atlas keys are 16 bits).
std::vector<uint32_t> CodePointsBeyondAscii(std::string_view utf8);
// Printable ASCII and `box` always go to the main face, then each wanted character to the
// first face that has it.
GlyphPlan PlanGlyphs(const std::vector<uint32_t>& wanted, const FaceCoverage& main, const FaceCoverage& fallback, uint32_t box);

}  // namespace engine::ui
