/*
 * Plans which of two font faces draws each character. CodePointsBeyondAscii collects the
 * characters of a text, FaceCoverage tells whether a face has one, and PlanGlyphs uses two such
 * faces to split a character list into ranges per face and a list of the missing.
 */
#include "engine/ui/GlyphFallback.h"

#include <algorithm>
#include <set>

// Only the character-map look-up of the rasteriser is used here; its functions stay
// private to this file.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::ui {

// The font record keeps pointing into these bytes, so the vector must outlive this object
// unchanged. On failure info_ stays null, which Has answers with false.
FaceCoverage::FaceCoverage(const std::vector<unsigned char>* ttf) {
    if (!ttf || ttf->size() < 12) return;
    auto* info = new stbtt_fontinfo{};
    const int offset = stbtt_GetFontOffsetForIndex(ttf->data(), 0);
    if (offset < 0 || !stbtt_InitFont(info, ttf->data(), offset)) {
        delete info;
        return;
    }
    info_ = info;
}

FaceCoverage::~FaceCoverage() { delete static_cast<stbtt_fontinfo*>(info_); }

bool FaceCoverage::Has(uint32_t cp) const {
    return info_ && stbtt_FindGlyphIndex(static_cast<const stbtt_fontinfo*>(info_), static_cast<int>(cp)) != 0;
}

std::vector<uint32_t> CodePointsBeyondAscii(std::string_view s) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            ++i;  // a stray continuation byte or a cut-off sequence
            continue;
        }
        // The mask keeps the lead byte's payload: for ED 95 9C, 0x7F >> 3 leaves 0xD, and the two
        // loop steps give 0x355, then 0xD55C.
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = ok && (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // A broken sequence advances one byte only, so a valid character starting inside its span
        // is still found.
        i += ok ? static_cast<size_t>(len) : 1;
        if (ok && cp > 0x7E && cp <= 0xFFFF) seen.insert(cp);
    }
    return {seen.begin(), seen.end()};
}

namespace {
// Sorting and removing duplicates lets the scan find runs by a step of exactly one: 41, 42, 44
// becomes 41, 42, 44, 44, 0. An empty list gives just the 0. Values must fit 16 bits.
void AddRanges(std::vector<unsigned short>& out, std::vector<uint32_t> cps) {
    std::sort(cps.begin(), cps.end());
    cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
    for (size_t i = 0; i < cps.size();) {
        size_t j = i;
        while (j + 1 < cps.size() && cps[j + 1] == cps[j] + 1) ++j;
        out.push_back(static_cast<unsigned short>(cps[i]));
        out.push_back(static_cast<unsigned short>(cps[j]));
        i = j + 1;
    }
    out.push_back(0);
}
}  // namespace

GlyphPlan PlanGlyphs(const std::vector<uint32_t>& wanted, const FaceCoverage& main, const FaceCoverage& fallback, uint32_t box) {
    GlyphPlan plan;
    std::vector<uint32_t> toMain, toFallback;
    for (uint32_t cp = 0x20; cp <= 0x7E; ++cp) toMain.push_back(cp);
    toMain.push_back(box);
    for (uint32_t cp : wanted) {
        // Already added by the loop above.
        if (cp >= 0x20 && cp <= 0x7E) continue;
        if (main.Has(cp)) toMain.push_back(cp);
        else if (fallback.Has(cp)) toFallback.push_back(cp);
        else plan.missing.push_back(cp);
    }
    AddRanges(plan.mainRanges, std::move(toMain));
    AddRanges(plan.fallbackRanges, std::move(toFallback));
    return plan;
}

}  // namespace engine::ui
