/*
 * Loads UI pictures by resource path, from a JSON drawing or a PNG, and shares them through one
 * process-wide cache. Load normalizes the path, looks in the cache, then tries the .sprite file
 * and after it the .png; an alias sends it round again with another path. JSON goes through Parse,
 * which hands each shape to ParseShape and gathers messages that Load logs. Results are cached
 * even when null, so a failed path is not tried again until ClearCache. The cache has no lock of
 * its own.
 */
#include "engine/ui/Sprite.h"

#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>

#include <map>
#include <set>

namespace engine::ui {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>> c;
    return c;
}

bool ReadVec2(const Json& j, Vec2& v) {
    // Exactly two numbers are required, and v is left untouched on failure, so a caller's default
    // survives.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool ReadColor(const Json& j, Color& c) {
    if (j.is_string()) {
        std::string hex = j.get<std::string>();
        // Drawing programs' short forms: "#fff" is "#ffffff", "#f008" is "#ff000088".
        if ((hex.size() == 4 || hex.size() == 5) && hex[0] == '#') {
            std::string wide = "#";
            for (size_t i = 1; i < hex.size(); ++i) wide += std::string(2, hex[i]);
            hex = wide;
        }
        return Color::FromHex(hex, c);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a three-number colour is opaque. Components are fractions, not
        // bytes: [1, 0.5, 0] is orange.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            v[i] = j[i].get<float>();
        }
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

float Num(const Json& s, const char* key, float def) {
    auto it = s.find(key);
    // A wrong type counts as absent here, unlike in Flag. Required sizes are still caught, because
    // their default of 0 fails the positive check in ParseShape.
    return it != s.end() && it->is_number() ? it->get<float>() : def;
}

// Typed reads that never throw: a sprite file with a wrong type is reported, not fatal.
bool Flag(const Json& s, const char* key, bool def, std::string& err) {
    auto it = s.find(key);
    if (it == s.end()) return def;
    // The error travels only through err while the default is still returned, so callers must test
    // err afterwards. That works because Parse passes in an empty string for each shape.
    if (!it->is_boolean()) err = std::string("\"") + key + "\" must be true or false";
    return it->is_boolean() ? it->get<bool>() : def;
}

bool ParseShape(const Json& s, SpriteShape& out, std::string& err) {
    using K = SpriteShape::Kind;
    static const std::map<std::string, K> kinds = {{"circle", K::Circle}, {"ring", K::Ring}, {"roundRect", K::RoundRect},
                                                   {"polygon", K::Polygon}, {"line", K::Line}, {"text", K::Text}};
    // The comma operator sets the message and yields false in one return; the same form is used
    // for the failures below.
    if (!s.is_object() || !s.contains("type") || !s["type"].is_string()) return err = "a shape needs a \"type\"", false;
    auto k = kinds.find(s["type"].get<std::string>());
    if (k == kinds.end()) return err = "unknown shape type \"" + s["type"].get<std::string>() + "\"", false;
    out.kind = k->second;
    auto need2 = [&](const char* key, Vec2& v) {
        if (!s.contains(key) || !ReadVec2(s[key], v)) return err = std::string("expected \"") + key + "\" as [x, y]", false;
        return true;
    };
    switch (out.kind) {
        case K::Circle:
        case K::Ring:
            if (!need2("center", out.center)) return false;
            out.radius = Num(s, "radius", 0);
            if (out.radius <= 0) return err = "a circle needs a positive \"radius\"", false;
            break;
        case K::RoundRect:
            if (!need2("min", out.min) || !need2("max", out.max)) return false;
            out.radius = Num(s, "radius", 0);
            break;
        case K::Polygon:
        case K::Line:
            if (!s.contains("points") || !s["points"].is_array()) return err = "expected \"points\"", false;
            for (auto& p : s["points"]) {
                Vec2 v;
                if (!ReadVec2(p, v)) return err = "points must be [x, y]", false;
                out.points.push_back(v);
            }
            // An area needs three corners, a stroke two points.
            if (out.points.size() < (out.kind == K::Polygon ? 3u : 2u)) return err = "too few points", false;
            out.closed = Flag(s, "closed", false, err);
            if (!err.empty()) return false;
            break;
        case K::Text:
            if (!need2("center", out.center)) return false;
            if (s.contains("text") && !s["text"].is_string()) return err = "\"text\" must be a string", false;
            out.text = s.contains("text") ? s["text"].get<std::string>() : std::string();
            out.textSize = Num(s, "size", 0);
            out.bold = Flag(s, "bold", true, err);
            if (!err.empty()) return false;
            if (out.textSize <= 0) return err = "a text needs a positive \"size\"", false;
            break;
    }
    out.width = Num(s, "width", 0);
    if (s.contains("fill")) {
        if (!ReadColor(s["fill"], out.fill)) return err = "bad \"fill\" colour", false;
        out.hasFill = true;
    }
    // Read after "fill" into the same field, so "color" wins when a shape has both.
    if (s.contains("color")) {  // rings, lines and texts are drawn in "color"
        if (!ReadColor(s["color"], out.fill)) return err = "bad \"color\"", false;
        out.hasFill = true;
    }
    if (s.contains("outline")) {
        if (!ReadColor(s["outline"], out.outline)) return err = "bad \"outline\" colour", false;
        out.hasOutline = true;
        // An outline given without a width gets 4 sprite units, not the struct's default of 0,
        // which would draw nothing.
        out.outlineWidth = Num(s, "outlineWidth", 4);
    }
    if (s.contains("gradient")) {
        const Json& g = s["gradient"];
        // Presence is tested before any indexing, because operator[] on a const Json must not be
        // given a missing key. The || chain stops at the first failure, so the order of these
        // tests matters.
        if (!g.is_object() || !g.contains("from") || !g.contains("to") || !g.contains("colors") || !ReadVec2(g["from"], out.gradientFrom) ||
            !ReadVec2(g["to"], out.gradientTo) || !g["colors"].is_array() || g["colors"].size() != 2 ||
            !ReadColor(g["colors"][0], out.gradientA) || !ReadColor(g["colors"][1], out.gradientB))
            return err = "a gradient needs \"from\", \"to\" and two \"colors\"", false;
        out.hasGradient = true;
        // The painter shades the vertices of the fill, so a gradient without "fill" must still
        // turn the fill on.
        out.hasFill = true;
    }
    if ((out.kind == K::Ring || out.kind == K::Line) && out.width <= 0) return err = "a ring or line needs a positive \"width\"", false;
    return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Parse(const Json& j, const std::string& name, std::vector<std::string>& errors) {
    auto sp = std::make_shared<Sprite>();
    sp->path = name;
    // The result is never null: bad input gives an empty or partial sprite plus messages, and Load
    // caches that sprite like a good one.
    if (!j.is_object()) {
        errors.push_back(name + ": a sprite must be an object");
        return sp;
    }
    if (j.contains("size") && (!ReadVec2(j["size"], sp->size) || sp->size.x <= 0 || sp->size.y <= 0))
        errors.push_back(name + ": \"size\" must be two positive numbers");
    if (j.contains("border")) {
        const Json& b = j["border"];
        if (b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](auto& x) { return x.is_number(); }))
            sp->border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        else
            errors.push_back(name + ": \"border\" must be four numbers");
    }
    if (j.contains("shapes") && j["shapes"].is_array()) {
        for (size_t i = 0; i < j["shapes"].size(); ++i) {
            SpriteShape s;
            std::string err;
            // A failed shape may be half filled in, so it is dropped whole. The others keep their
            // drawing order, and the index in the message is the position in the file, not in
            // sp->shapes.
            if (ParseShape(j["shapes"][i], s, err)) sp->shapes.push_back(std::move(s));
            else errors.push_back(name + ": shapes[" + std::to_string(i) + "]: " + err);
        }
    } else {
        errors.push_back(name + ": expected a \"shapes\" list");
    }
    return sp;
}

std::shared_ptr<Sprite> Sprite::FromPng(const std::string& file, const std::string& name) {
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the file holds; n receives the file's own
    // count and is not used.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) return nullptr;
    auto sp = std::make_shared<Sprite>();
    sp->path = name;
    sp->size = {float(w), float(h)};
    sp->pixelWidth = w;
    sp->pixelHeight = h;
    // Widened to size_t before multiplying, so a large image does not overflow int. The copy lets
    // stb's buffer be freed straight away.
    sp->pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return sp;
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& resourcePath) {
    std::string key = Resources::Normalize(resourcePath);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const Sprite> result;
    // For A aliasing B and B aliasing A, the inner Load of A finds this null and returns it, so
    // both end up cached as null.
    cache[key] = nullptr;  // an alias loop ends here instead of recursing forever
    // A readable .sprite wins over a .png of the same name, even if its JSON turns out to be
    // invalid.
    if (auto text = Resources::ReadText(Resources::Resolve(key, ".sprite"))) {
        // No callback, no exceptions and comments allowed: a syntax error gives a discarded value
        // to test instead of a throw.
        Json j = Json::parse(*text, nullptr, false, true);
        if (j.is_discarded()) {
            Log::Error("sprite \"{}\": not valid JSON", key);
        } else if (j.is_object() && j.contains("alias") && j["alias"].is_string()) {
            result = Load(j["alias"].get<std::string>());
        } else {
            std::vector<std::string> errors;
            result = Parse(j, key, errors);
            for (auto& e : errors) Log::Error("{}", e);
        }
    } else if (auto png = Resources::Resolve(key, ".png"); std::filesystem::exists(png)) {
        result = FromPng(png.string(), key);
        if (!result) Log::Error("sprite \"{}\": the PNG does not decode", key);
    } else {
        Log::Error("sprite \"{}\" not found", key);
    }
    // Replaces the placeholder. An alias stores the target's own pointer, so both paths share one
    // Sprite.
    cache[key] = result;
    return result;
}

// Sprites still held elsewhere live on through their shared_ptr; the next Load of a path makes a
// new object.
void Sprite::ClearCache() { Cache().clear(); }

}  // namespace engine::ui
