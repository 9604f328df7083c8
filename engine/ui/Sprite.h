#pragma once
// A picture the UI draws. Either a small vector drawing kept as text
// (Resources/<path>.sprite, JSON) or a PNG (Resources/<path>.png, decoded with stb_image).
//
// A vector sprite is drawn in its own coordinate box `size` (origin top-left, y down, as
// drawing programs have it) stretched to the image's rectangle:
//   { "size": [128, 128], "border": [24, 24, 24, 24],
//     "shapes": [
//       { "type": "circle", "center": [64, 64], "radius": 56, "fill": "#ffcc33",
//         "outline": "#7a4a00", "outlineWidth": 8,
//         "gradient": { "from": [64, 8], "to": [64, 120], "colors": ["#ffe27a", "#e89a10"] } },
//       { "type": "ring", "center": [64, 64], "radius": 40, "width": 6, "color": "#7a4a00" },
//       { "type": "roundRect", "min": [8, 8], "max": [120, 120], "radius": 16, "fill": "#fff" },
//       { "type": "polygon", "points": [[64, 8], [120, 120], [8, 120]], "fill": "#0ff" },
//       { "type": "line", "points": [[8, 8], [120, 120]], "width": 6, "color": "#000", "closed": false },
//       { "type": "text", "text": "$", "center": [64, 64], "size": 64, "color": "#7a4a00", "bold": true }
//     ] }
// "border" (left, bottom, right, top, in sprite units) marks the part that keeps its size
// when the image is Sliced. A sprite file may instead say { "alias": "Sprites/Other" }.
#include "engine/scene/Reflect.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

struct SpriteShape {
    enum class Kind { Circle, Ring, RoundRect, Polygon, Line, Text };
    Kind kind = Kind::Circle;
    Vec2 center{0};
    float radius = 0;
    float width = 0;  // ring and line thickness
    Vec2 min{0}, max{0};
    std::vector<Vec2> points;
    bool closed = false;
    bool hasFill = false;
    Color fill{1, 1, 1, 1};
    bool hasOutline = false;
    Color outline{0, 0, 0, 1};
    float outlineWidth = 0;
    bool hasGradient = false;
    Vec2 gradientFrom{0}, gradientTo{0};
    Color gradientA{1, 1, 1, 1}, gradientB{1, 1, 1, 1};
    std::string text;
    float textSize = 0;
    bool bold = true;
};

class Sprite {
public:
    std::string path;   // resource path it was loaded from
    Vec2 size{100, 100};
    Vec4 border{0};     // left, bottom, right, top
    std::vector<SpriteShape> shapes;
    // PNG pixels (RGBA8), when this is a bitmap sprite.
    std::vector<unsigned char> pixels;
    int pixelWidth = 0, pixelHeight = 0;

    bool isBitmap() const { return pixelWidth > 0; }

    // Cached by resource path; null (logged once) when neither file loads.
    static std::shared_ptr<const Sprite> Load(const std::string& resourcePath);
    static void ClearCache();
    // Parses a vector sprite; problems go to `errors` and the broken shapes are skipped.
    static std::shared_ptr<Sprite> Parse(const Json& j, const std::string& name, std::vector<std::string>& errors);
    static std::shared_ptr<Sprite> FromPng(const std::string& file, const std::string& name);
};

}  // namespace engine::ui
