// UiPainter: the UI's draw list into Dear ImGui triangles.
//
// Index of this file:
//   [fonts]    baking DejaVu Sans at a few sizes and picking the nearest
//   [mapping]  sprite coordinates to screen pixels (stretched or sliced)
//   [shapes]   circles, rings, rounded boxes, polygons, lines, glyphs, gradients
//   [widgets]  images (simple, sliced, filled) and texts
//   [headless] an ImGui context without a window
//
// Screen space of the UI is y-up; ImGui's is y-down: every point goes through ToIm().
#include "engine/ui/UiPainter.h"

#include "engine/input/Input.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GlyphFallback.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace engine::ui {
namespace {

// ============================================================================ [fonts]

struct Baked {
    float px;
    bool bold;
    ImFont* font;
    bool boxSet = false;  // the missing-glyph box is in place (after the atlas is built)
};
std::vector<Baked>& Fonts() {
    static std::vector<Baked> f;
    return f;
}

// The font the host was told to use (settings, --font), unless TANK_FONT overrides it.
std::string RegularFontPath() {
    if (const char* env = std::getenv("TANK_FONT"); env && *env) return env;
    if (!ImGuiLayer::fontPath().empty()) return ImGuiLayer::fontPath();
    return TANK_FONT_PATH;
}

std::string BoldFontPath(const std::string& regular) {
    auto dot = regular.rfind(".ttf");
    if (dot == std::string::npos) return regular;
    // "Face-Bold.ttf" beside "Face.ttf", or "FaceBold.ttf" as some families name it.
    std::string dashed = regular.substr(0, dot) + "-Bold.ttf";
    std::error_code ec;
    if (std::filesystem::exists(dashed, ec)) return dashed;
    return regular.substr(0, dot) + "Bold.ttf";
}

// The face with the characters the main one lacks (Hangul), unless TANK_FALLBACK_FONT names another.
std::string FallbackFontPath() {
    if (const char* env = std::getenv("TANK_FALLBACK_FONT"); env && *env) return env;
    return TANK_FALLBACK_FONT_PATH;
}

// What the texts need beyond printable ASCII (the translated texts), and the ranges handed
// to the atlas, which reads them only while it builds: they live here until the next build.
struct GlyphNeeds {
    std::mutex mu;
    std::vector<uint32_t> wanted;
    GlyphPlan plan;
    bool warned = false;  // a missing face or glyph is said once per run
};
GlyphNeeds& Needs() {
    static GlyphNeeds n;
    return n;
}

ImGuiLayer::FontBytes ReadFace(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? ImGuiLayer::SharedFontFile(path, nullptr) : nullptr;
}

UiPainter::TextureUploader& Uploader() {
    static UiPainter::TextureUploader up;
    return up;
}
std::map<const Sprite*, void*>& Textures() {
    static std::map<const Sprite*, void*> t;
    return t;
}

ImU32 ToU32(const Color& c) {
    auto ch = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// ============================================================================ [mapping]

// Maps sprite units (origin top-left, y down) into an on-screen quad given in ImGui space.
struct Mapper {
    ImVec2 origin;       // top-left corner
    ImVec2 ux, uy;       // unit vectors along the top and left edges
    float w = 0, h = 0;  // quad size in pixels
    Vec2 size{1, 1};     // sprite box
    bool sliced = false;
    Vec4 border{0};      // left, bottom, right, top (sprite units)
    float k = 1;         // pixels per sprite unit inside the borders when sliced

    float MapAxis(float s, float total, float lo, float hi, float extent) const {
        if (!sliced) return s * extent / total;
        if (s <= lo) return s * k;
        if (s >= total - hi) return extent - (total - s) * k;
        float mid = total - lo - hi;
        return lo * k + (mid > 0 ? (s - lo) * (extent - (lo + hi) * k) / mid : 0.f);
    }
    ImVec2 Map(Vec2 s) const {
        float x = MapAxis(s.x, size.x, border.x, border.z, w);
        float y = MapAxis(s.y, size.y, border.w, border.y, h);
        return {origin.x + ux.x * x + uy.x * y, origin.y + ux.y * x + uy.y * y};
    }
    float Scale() const { return sliced ? k : std::min(w / size.x, h / size.y); }
};

ImVec2 ToIm(Vec2 p, float screenH) { return {p.x, screenH - p.y}; }

Mapper MakeMapper(const Vec2 corners[4], float screenH, const Sprite& sp, bool sliced, float pxPerUnit) {
    Mapper m;
    ImVec2 tl = ToIm(corners[1], screenH), tr = ToIm(corners[2], screenH), bl = ToIm(corners[0], screenH);
    m.origin = tl;
    ImVec2 ex{tr.x - tl.x, tr.y - tl.y}, ey{bl.x - tl.x, bl.y - tl.y};
    m.w = std::sqrt(ex.x * ex.x + ex.y * ex.y);
    m.h = std::sqrt(ey.x * ey.x + ey.y * ey.y);
    m.ux = m.w > 0 ? ImVec2(ex.x / m.w, ex.y / m.w) : ImVec2(1, 0);
    m.uy = m.h > 0 ? ImVec2(ey.x / m.h, ey.y / m.h) : ImVec2(0, 1);
    m.size = glm::max(sp.size, Vec2(1e-3f));
    m.border = sp.border;
    m.sliced = sliced && (sp.border.x + sp.border.y + sp.border.z + sp.border.w) > 0;
    if (m.sliced) {
        // Borders keep one sprite unit per UI unit, shrunk when the box is too small for them.
        m.k = pxPerUnit;
        float bx = sp.border.x + sp.border.z, by = sp.border.y + sp.border.w;
        if (bx * m.k > m.w && bx > 0) m.k = m.w / bx;
        if (by * m.k > m.h && by > 0) m.k = std::min(m.k, m.h / by);
    }
    return m;
}

// ============================================================================ [shapes]

float Cross(ImVec2 o, ImVec2 a, ImVec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool IsConvex(const std::vector<ImVec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        int s = c > 0 ? 1 : c < 0 ? -1 : 0;
        if (s && sign && s != sign) return false;
        if (s) sign = s;
    }
    return true;
}

// Ear clipping for the few concave outlines icons use (stars, keys). The ears are drawn
// without anti-aliasing: each one's soft fringe would leave a faint seam along every inner
// edge; one anti-aliased line around the outline smooths the outer edge instead.
void FillConcave(ImDrawList* dl, std::vector<ImVec2> p, ImU32 col) {
    const ImDrawListFlags flags = dl->Flags;
    dl->AddPolyline(p.data(), int(p.size()), col, ImDrawFlags_Closed, 1.0f);
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += Cross(ImVec2(0, 0), p[i], p[(i + 1) % p.size()]);
    float dir = area > 0 ? 1.f : -1.f;
    size_t guard = p.size() * p.size();
    while (p.size() > 3 && guard--) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            ImVec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (Cross(a, b, c) * dir <= 0) continue;
            bool inside = false;
            for (size_t j = 0; j < p.size() && !inside; ++j) {
                ImVec2 q = p[j];
                if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) || (q.x == c.x && q.y == c.y)) continue;
                inside = Cross(a, b, q) * dir > 0 && Cross(b, c, q) * dir > 0 && Cross(c, a, q) * dir > 0;
            }
            if (inside) continue;
            dl->AddTriangleFilled(a, b, c, col);
            p.erase(p.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: draw what is left as a fan
    }
    if (p.size() >= 3) dl->AddConvexPolyFilled(p.data(), int(p.size()), col);
    dl->Flags = flags;
}

void ShadeGradient(ImDrawList* dl, int v0, const Mapper& m, const SpriteShape& s, const Color& tint) {
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(dl, v0, dl->VtxBuffer.Size, m.Map(s.gradientFrom), m.Map(s.gradientTo),
                                                  ToU32(Mul(s.gradientA, tint)), ToU32(Mul(s.gradientB, tint)));
}

void DrawShape(ImDrawList* dl, const SpriteShape& s, const Mapper& m, const Color& tint) {
    using K = SpriteShape::Kind;
    ImU32 fill = ToU32(Mul(s.fill, tint));
    ImU32 outline = ToU32(Mul(s.outline, tint));
    float scale = m.Scale();
    float ow = s.outlineWidth * scale;
    switch (s.kind) {
        case K::Circle: {
            ImVec2 c = m.Map(s.center);
            float r = s.radius * scale;
            if (s.hasFill) {
                int v0 = dl->VtxBuffer.Size;
                dl->AddCircleFilled(c, r, fill, 0);
                if (s.hasGradient) ShadeGradient(dl, v0, m, s, tint);
            }
            if (s.hasOutline && ow > 0) dl->AddCircle(c, std::max(0.f, r - ow * 0.5f), outline, 0, ow);
            break;
        }
        case K::Ring:
            dl->AddCircle(m.Map(s.center), s.radius * scale, fill, 0, std::max(1.f, s.width * scale));
            break;
        case K::RoundRect: {
            ImVec2 a = m.Map(s.min), b = m.Map(s.max);
            ImVec2 mn{std::min(a.x, b.x), std::min(a.y, b.y)}, mx{std::max(a.x, b.x), std::max(a.y, b.y)};
            float r = std::min(s.radius * scale, 0.5f * std::min(mx.x - mn.x, mx.y - mn.y));
            if (s.hasFill) {
                int v0 = dl->VtxBuffer.Size;
                dl->AddRectFilled(mn, mx, fill, r);
                if (s.hasGradient) ShadeGradient(dl, v0, m, s, tint);
            }
            if (s.hasOutline && ow > 0) {
                float h = ow * 0.5f;
                dl->AddRect({mn.x + h, mn.y + h}, {mx.x - h, mx.y - h}, outline, std::max(0.f, r - h), 0, ow);
            }
            break;
        }
        case K::Polygon: {
            std::vector<ImVec2> p;
            p.reserve(s.points.size());
            for (auto& v : s.points) p.push_back(m.Map(v));
            if (s.hasFill) {
                int v0 = dl->VtxBuffer.Size;
                if (IsConvex(p)) dl->AddConvexPolyFilled(p.data(), int(p.size()), fill);
                else FillConcave(dl, p, fill);
                if (s.hasGradient) ShadeGradient(dl, v0, m, s, tint);
            }
            if (s.hasOutline && ow > 0) dl->AddPolyline(p.data(), int(p.size()), outline, ImDrawFlags_Closed, ow);
            break;
        }
        case K::Line: {
            std::vector<ImVec2> p;
            for (auto& v : s.points) p.push_back(m.Map(v));
            dl->AddPolyline(p.data(), int(p.size()), fill, s.closed ? ImDrawFlags_Closed : 0, std::max(1.f, s.width * scale));
            break;
        }
        case K::Text: {
            float px = s.textSize * scale;
            ImFont* f = UiPainter::PickFont(px, s.bold);
            if (!f || s.text.empty()) break;
            ImVec2 sz = f->CalcTextSizeA(px, FLT_MAX, 0, s.text.c_str());
            ImVec2 c = m.Map(s.center);
            ImVec2 pos{c.x - sz.x * 0.5f, c.y - sz.y * 0.5f};
            // Glyphs come from the atlas, whatever the shapes around them are drawn with.
            dl->PushTextureID(f->ContainerAtlas->TexID);
            if (s.hasOutline && ow > 0) {
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (dx || dy) dl->AddText(f, px, {pos.x + dx * ow * 0.5f, pos.y + dy * ow * 0.5f}, outline, s.text.c_str());
            }
            dl->AddText(f, px, pos, fill, s.text.c_str());
            dl->PopTextureID();
            break;
        }
    }
}

// ============================================================================ [widgets]

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

float PixelsPerUnit(const DrawItem& it) {
    float w = it.localSize.x;
    float len = glm::length(it.corners[2] - it.corners[1]);
    if (w > 0 && len > 0) return len / w;
    float h = it.localSize.y;
    float lh = glm::length(it.corners[1] - it.corners[0]);
    return h > 0 && lh > 0 ? lh / h : 1.f;
}

// Shrinks the corners to a fraction of the quad along one axis (filled bars).
void FillCorners(Vec2 c[4], FillMethod method, int origin, float amount) {
    Vec2 bl = c[0], tl = c[1], tr = c[2], br = c[3];
    if (method == FillMethod::Horizontal) {
        if (origin == 0) {
            c[2] = glm::mix(tl, tr, amount);
            c[3] = glm::mix(bl, br, amount);
        } else {
            c[1] = glm::mix(tr, tl, amount);
            c[0] = glm::mix(br, bl, amount);
        }
    } else {
        if (origin == 0) {
            c[1] = glm::mix(bl, tl, amount);
            c[2] = glm::mix(br, tr, amount);
        } else {
            c[0] = glm::mix(tl, bl, amount);
            c[3] = glm::mix(tr, br, amount);
        }
    }
}

void DrawPie(ImDrawList* dl, ImVec2 centre, float r, float amount, bool clockwise, ImU32 col) {
    if (amount <= 0 || r <= 0) return;
    int segs = std::max(3, int(48 * amount));
    float a0 = -IM_PI * 0.5f;  // from the top
    float sweep = 2 * IM_PI * std::min(1.f, amount) * (clockwise ? 1.f : -1.f);
    std::vector<ImVec2> pts{centre};
    for (int i = 0; i <= segs; ++i) {
        float a = a0 + sweep * float(i) / float(segs);
        pts.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    for (size_t i = 1; i + 1 < pts.size(); ++i) dl->AddTriangleFilled(pts[0], pts[i], pts[i + 1], col);
}

void DrawImage(ImDrawList* dl, const DrawItem& it, const Image& img, Vec2 screen) {
    Color col = img.DrawColor();
    col.a *= it.alpha;
    if (col.a <= 0) return;
    Vec2 c[4] = {it.corners[0], it.corners[1], it.corners[2], it.corners[3]};
    const Sprite* sp = img.sprite().get();
    if (img.preserveAspect && sp && sp->size.x > 0 && sp->size.y > 0) {
        // Fit the sprite's proportions inside the rectangle, centred.
        Vec2 ctr = (c[0] + c[2]) * 0.5f;
        float w = glm::length(c[2] - c[1]), h = glm::length(c[1] - c[0]);
        float s = std::min(w / sp->size.x, h / sp->size.y);
        float fx = w > 0 ? sp->size.x * s / w : 1, fy = h > 0 ? sp->size.y * s / h : 1;
        for (auto& p : c) p = ctr + Vec2((p - ctr).x * fx, (p - ctr).y * fy);
    }
    if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Radial360) {
        Vec2 ctr = (c[0] + c[2]) * 0.5f;
        float r = 0.5f * std::min(glm::length(c[2] - c[1]), glm::length(c[1] - c[0]));
        DrawPie(dl, ToIm(ctr, screen.y), r, img.fillAmount, img.fillClockwise, ToU32(col));
        return;
    }
    bool clipFill = false;
    if (img.type == ImageType::Filled) {
        float amount = std::clamp(img.fillAmount, 0.f, 1.f);
        if (amount <= 0) return;
        if (!sp) {
            FillCorners(c, img.fillMethod, img.fillOrigin, amount);
        } else {
            // Sprites keep their shape: the unfilled part is clipped away instead.
            Vec2 f[4] = {c[0], c[1], c[2], c[3]};
            FillCorners(f, img.fillMethod, img.fillOrigin, amount);
            Vec2 mn = glm::min(glm::min(f[0], f[1]), glm::min(f[2], f[3])), mx = glm::max(glm::max(f[0], f[1]), glm::max(f[2], f[3]));
            dl->PushClipRect(ToIm({mn.x, mx.y}, screen.y), ToIm({mx.x, mn.y}, screen.y), true);
            clipFill = true;
        }
    }
    ImVec2 q[4] = {ToIm(c[0], screen.y), ToIm(c[1], screen.y), ToIm(c[2], screen.y), ToIm(c[3], screen.y)};
    if (!sp) {
        dl->AddQuadFilled(q[0], q[1], q[2], q[3], ToU32(col));
    } else if (sp->isBitmap()) {
        void*& tex = Textures()[sp];
        if (!tex && Uploader()) tex = Uploader()(sp->pixels.data(), sp->pixelWidth, sp->pixelHeight);
        if (tex) dl->AddImageQuad(reinterpret_cast<ImTextureID>(tex), q[1], q[2], q[3], q[0], {0, 0}, {1, 0}, {1, 1}, {0, 1}, ToU32(col));
        else dl->AddQuadFilled(q[0], q[1], q[2], q[3], ToU32(col));
    } else {
        Mapper m = MakeMapper(c, screen.y, *sp, img.type == ImageType::Sliced, PixelsPerUnit(it));
        for (auto& s : sp->shapes) DrawShape(dl, s, m, col);
    }
    if (clipFill) dl->PopClipRect();
}

struct Line {
    const char* b;
    const char* e;
    float width;
};

void DrawText(ImDrawList* dl, const DrawItem& it, const Text& t, Vec2 screen) {
    if (t.text.empty()) return;
    Color col = t.DrawColor();
    col.a *= it.alpha;
    if (col.a <= 0) return;
    float ppu = PixelsPerUnit(it);
    float px = t.fontSize * ppu;
    if (px < 1) return;
    ImFont* f = UiPainter::PickFont(px, t.bold);
    if (!f) return;
    Rect box = it.screenRect;
    float wrapW = t.wrap ? box.width : 0;
    float scale = px / f->FontSize;
    std::vector<Line> lines;
    const char* s = t.text.c_str();
    const char* end = s + t.text.size();
    for (;;) {
        const char* nl = std::find(s, end, '\n');
        const char* p = s;
        do {
            const char* brk = nl;
            if (wrapW > 0) {
                brk = f->CalcWordWrapPositionA(scale, p, nl, wrapW);
                if (brk == p && p < nl) {
                    // A single glyph wider than the box: take it whole (UTF-8: the
                    // localized texts are Korean, three bytes a letter).
                    brk = p + 1;
                    while (brk < nl && (static_cast<unsigned char>(*brk) & 0xC0) == 0x80) ++brk;
                }
            }
            float w = f->CalcTextSizeA(px, FLT_MAX, 0, p, brk).x;
            lines.push_back({p, brk, w});
            p = brk;
            while (p < nl && *p == ' ') ++p;  // the space a line broke on is not drawn
        } while (p < nl);
        if (nl == end) break;
        s = nl + 1;
    }
    float lineH = px * t.lineSpacing;
    float blockH = lineH * float(lines.size());
    Vec2 a = AnchorFraction(t.alignment);
    // Top of the block in ImGui space (y down).
    float top = (screen.y - box.max().y) + (box.height - blockH) * (1 - a.y);
    ImU32 main = ToU32(col);
    Color oc = t.outlineColor;
    oc.a *= col.a;  // the rim fades with the text (colour alpha, tint and canvas groups)
    ImU32 out = ToU32(oc);
    float ow = t.outline ? std::max(1.f, t.outlineWidth * ppu) : 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        ImVec2 pos{box.x + (box.width - l.width) * a.x, top + lineH * float(i) + (lineH - px) * 0.5f};
        if (ow > 0) {
            static const float dirs[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
            for (auto& d : dirs) dl->AddText(f, px, {pos.x + d[0] * ow, pos.y + d[1] * ow}, out, l.b, l.e);
        }
        dl->AddText(f, px, pos, main, l.b, l.e);
    }
}

}  // namespace

// ============================================================================ public

void UiPainter::BuildFonts(ImFontAtlas& atlas) {
    auto& fonts = Fonts();
    fonts.clear();
    // The texture is as tall as its glyphs need: rounding up to a power of two doubled it
    // once the Korean glyphs joined.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    std::string regular = RegularFontPath(), bold = BoldFontPath(regular);
    // Each file is read once for the run and shared by every size baked from it.
    ImGuiLayer::FontBytes regularBytes = ReadFace(regular);
    ImGuiLayer::FontBytes boldBytes = ReadFace(bold);
    if (!regularBytes) Log::Error("UI font not found: {} (set TANK_FONT); texts use the built-in font", regular);

    GlyphNeeds& needs = Needs();
    std::lock_guard lock(needs.mu);
    // The second face is read only when a text needs a character the main one lacks.
    const FaceCoverage mainCover(regularBytes.get());
    const bool beyondMain = std::any_of(needs.wanted.begin(), needs.wanted.end(), [&](uint32_t c) { return !mainCover.Has(c); });
    const std::string fallback = FallbackFontPath();
    ImGuiLayer::FontBytes fallbackBytes = beyondMain ? ReadFace(fallback) : nullptr;
    ImGuiLayer::FontBytes fallbackBoldBytes = fallbackBytes ? ReadFace(BoldFontPath(fallback)) : nullptr;
    const FaceCoverage fallbackCover(fallbackBytes.get());
    needs.plan = PlanGlyphs(needs.wanted, mainCover, fallbackCover, kBoxGlyph);
    if (!needs.plan.missing.empty() && !needs.warned) {
        needs.warned = true;
        if (!fallbackBytes)
            Log::Error("the font for the characters DejaVu lacks was not found: {} (install fonts-nanum or set TANK_FALLBACK_FONT); "
                       "{} characters draw as boxes", fallback, needs.plan.missing.size());
        else
            Log::Warn("{} characters of the texts are in neither font; they draw as boxes", needs.plan.missing.size());
    }
    const bool merge = fallbackBytes && needs.plan.fallbackRanges.size() > 1;
    for (float px : kBakedSizes) {
        ImFontConfig cfg;
        cfg.GlyphRanges = needs.plan.mainRanges.data();
        // Sideways oversampling keeps small text crisp at fractional positions; large
        // glyphs gain nothing from it and would double their share of the atlas.
        cfg.OversampleH = px < 40 ? 2 : 1;
        cfg.OversampleV = 1;
        auto add = [&](const ImGuiLayer::FontBytes& bytes, const ImGuiLayer::FontBytes& second, bool isBold) {
            if (!bytes) return;
            ImFont* f = ImGuiLayer::AddSharedFont(atlas, *bytes, px, cfg);
            // The second face's glyphs join the same font: one text, one font, two faces.
            if (merge && second) {
                ImFontConfig more = cfg;
                more.MergeMode = true;
                more.GlyphRanges = needs.plan.fallbackRanges.data();
                ImGuiLayer::AddSharedFont(atlas, *second, px, more);
            }
            fonts.push_back({px, isBold, f});
        };
        add(regularBytes, fallbackBytes, false);
        add(boldBytes, fallbackBoldBytes ? fallbackBoldBytes : fallbackBytes, true);
    }
    if (fonts.empty()) fonts.push_back({13, false, atlas.AddFontDefault()});
}

void UiPainter::SetTextGlyphs(std::string_view utf8) {
    std::vector<uint32_t> wanted = CodePointsBeyondAscii(utf8);
    {
        std::lock_guard lock(Needs().mu);
        if (wanted == Needs().wanted) return;
        Needs().wanted = std::move(wanted);
        Needs().warned = false;  // other characters: a missing face is worth another line
    }
    // An atlas already built takes the new characters at the next frame.
    ImGuiLayer::RequestFontRebuild();
}

bool UiPainter::fontsReady() { return !Fonts().empty(); }

ImFont* UiPainter::PickFont(float pixels, bool bold) {
    Baked* best = nullptr;
    float bestScore = FLT_MAX;
    for (auto& b : Fonts()) {
        if (!b.font) continue;
        // A bold text without a bold face falls back to regular rather than nothing.
        float score = std::abs(std::log(b.px / std::max(1.f, pixels))) + (b.bold == bold ? 0.f : 10.f);
        if (score < bestScore) {
            bestScore = score;
            best = &b;
        }
    }
    if (!best) return nullptr;
    // A character no face has draws as an empty box rather than a question mark, which
    // would read as part of the text. The look-up is set once the atlas has been built.
    if (!best->boxSet && best->font->ContainerAtlas && best->font->ContainerAtlas->IsBuilt()) {
        best->boxSet = true;
        if (best->font->FindGlyphNoFallback(kBoxGlyph)) {
            best->font->FallbackChar = static_cast<ImWchar>(kBoxGlyph);
            best->font->BuildLookupTable();
        }
    }
    return best->font;
}

void UiPainter::SetTextureUploader(TextureUploader up) {
    Uploader() = std::move(up);
    Textures().clear();
}

void UiPainter::Draw(ImDrawList* dl, const UiSystem& ui, Vec2 screen) {
    if (!dl) return;
    const Rect screenRect{0, 0, screen.x, screen.y};
    for (const DrawItem& it : ui.drawItems()) {
        Graphic* g = it.graphic.Get();
        if (!g || !g->isActiveAndEnabled()) continue;
        auto* img = dynamic_cast<Image*>(g);
        // Images never draw outside their rectangle: the rows of a long list that are
        // scrolled out of view (or off the screen) cost nothing. Texts may overflow their
        // box; ImGui already skips their lines outside the clip.
        if (img && (!Overlaps(it.screenRect, screenRect) || (it.hasClip && !Overlaps(it.screenRect, it.clip)))) continue;
        if (it.hasClip) {
            if (it.clip.width <= 0 || it.clip.height <= 0) continue;
            dl->PushClipRect(ToIm({it.clip.x, it.clip.max().y}, screen.y), ToIm({it.clip.max().x, it.clip.y}, screen.y), true);
        }
        if (img) {
            // Plain shapes: no texture lookup, and lines built as geometry rather than
            // from the atlas's baked line texture (which the plain shader does not read).
            dl->PushTextureID(ImGuiLayer::SolidTexture());
            const ImDrawListFlags flags = dl->Flags;
            dl->Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
            DrawImage(dl, it, *img, screen);
            dl->Flags = flags;
            dl->PopTextureID();
        }
        else if (auto* txt = dynamic_cast<Text*>(g)) DrawText(dl, it, *txt, screen);
        if (it.hasClip) dl->PopClipRect();
    }
}

void UiPainter::DrawCurrentScene(ImDrawList* dl) {
    Scene* s = Scene::Current();
    if (!s) return;
    if (auto* ui = s->FindSystem<UiSystem>()) Draw(dl, *ui, Input::screenSize());
}

// ============================================================================ [headless]

HeadlessImGui::HeadlessImGui(Vec2 size) {
    ImGuiContext* prev = ImGui::GetCurrentContext();
    ImGuiContext* ctx = ImGui::CreateContext();
    ctx_ = ctx;
    ImGui::SetCurrentContext(ctx);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {size.x, size.y};
    io.DeltaTime = 1.f / 60.f;
    io.IniFilename = nullptr;
    UiPainter::BuildFonts(*io.Fonts);
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(intptr_t(1)));
    (void)prev;
}

HeadlessImGui::~HeadlessImGui() {
    Fonts().clear();  // they belong to this context's atlas
    ImGui::DestroyContext(static_cast<ImGuiContext*>(ctx_));
}

ImDrawList* HeadlessImGui::BeginFrame() {
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(ctx_));
    ImGui::NewFrame();
    return ImGui::GetForegroundDrawList();
}

void HeadlessImGui::EndFrame() {
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(ctx_));
    ImGui::Render();
}

}  // namespace engine::ui
