/*
 * Feeds JSON to Sprite::Parse and checks both of its results, the returned sprite and the list of
 * messages it appends for the caller. One test gives it well-formed shapes and expects an empty
 * list. The other gives it damaged input, where a sprite must still come back and the list must
 * say what was wrong. No scene, canvas or window is involved.
 */
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::ui::Sprite;
using engine::ui::SpriteShape;

namespace {

TEST(SpriteParse, ReadsEveryShapeKind) {
    std::vector<std::string> errors;
    auto sp = Sprite::Parse(Json::parse(R"({"size": [128, 64], "border": [8, 4, 8, 4], "shapes": [
        {"type": "circle", "center": [64, 32], "radius": 20, "fill": "#ff0000", "outline": "#000", "outlineWidth": 3},
        {"type": "ring", "center": [64, 32], "radius": 30, "width": 4, "color": [0, 1, 0]},
        {"type": "roundRect", "min": [0, 0], "max": [128, 64], "radius": 8, "fill": "#fff",
         "gradient": {"from": [0, 0], "to": [0, 64], "colors": ["#fff", "#000"]}},
        {"type": "polygon", "points": [[0, 0], [10, 0], [5, 9]], "fill": "#00f"},
        {"type": "line", "points": [[0, 0], [10, 10]], "width": 2, "color": "#333", "closed": true},
        {"type": "text", "text": "$", "center": [64, 32], "size": 30, "color": "#000", "bold": false}]})"),
                            "Sprites/Test", errors);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Stops the test on a wrong count, since the checks below index up to shapes[5].
    ASSERT_EQ(sp->shapes.size(), 6u);
    EXPECT_EQ(sp->size, Vec2(128, 64));
    EXPECT_EQ(sp->border, Vec4(8, 4, 8, 4));
    EXPECT_TRUE(sp->shapes[0].hasOutline);
    EXPECT_FLOAT_EQ(sp->shapes[0].outlineWidth, 3);
    // The ring gives "color" as an array, and it lands in the same fill field that "#333" reaches
    // for the line.
    EXPECT_FLOAT_EQ(sp->shapes[1].fill.g, 1);
    EXPECT_TRUE(sp->shapes[2].hasGradient);
    EXPECT_TRUE(sp->shapes[4].closed);
    EXPECT_EQ(sp->shapes[5].text, "$");
    EXPECT_FLOAT_EQ(sp->shapes[4].fill.r, 0x33 / 255.f);  // "#333" is "#333333"
    EXPECT_FALSE(sp->shapes[5].bold);
}

// Hand-written content with mistakes: each broken shape is reported and skipped, the rest
// of the sprite still loads, and nothing throws.
TEST(SpriteParse, BrokenShapesAreReportedNotFatal) {
    // Each entry must yield exactly one message in the loop below.
    const char* broken[] = {
        R"({"center": [1, 1], "radius": 2})",
        R"({"type": "star"})",
        R"({"type": "circle", "center": [1], "radius": 2})",
        R"({"type": "circle", "center": [1, 1], "radius": -2})",
        R"({"type": "ring", "center": [1, 1], "radius": 2})",
        R"({"type": "polygon", "points": [[0, 0], [1, 1]], "fill": "#fff"})",
        R"({"type": "polygon", "points": [[0, 0], [1, 1], ["a", 2]]})",
        R"({"type": "line", "points": [[0, 0], [1, 1]], "width": 1, "closed": "yes"})",
        R"({"type": "text", "center": [1, 1], "size": 10, "text": 5})",
        R"({"type": "text", "center": [1, 1], "size": 10, "bold": 1})",
        R"({"type": "circle", "center": [1, 1], "radius": 2, "fill": "red-ish"})",
        R"({"type": "circle", "center": [1, 1], "radius": 2, "gradient": {"from": [0, 0]}})",
        R"(42)",
    };
    for (const char* shape : broken) {
        SCOPED_TRACE(shape);
        // A good circle goes first, so the broken shape is index 1 in the message and the circle
        // is the one shape left.
        Json j = Json::parse(std::string(R"({"shapes": [{"type": "circle", "center": [1, 1], "radius": 1}, )") + shape + "]}");
        std::vector<std::string> errors;
        std::shared_ptr<Sprite> sp;
        // sp is declared outside because the macro runs its statement in a nested block.
        ASSERT_NO_THROW(sp = Sprite::Parse(j, "Sprites/Bad", errors));
        EXPECT_EQ(sp->shapes.size(), 1u);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Sprites/Bad: shapes[1]"), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    // Three bad fields, three messages: a bad size or border must not end the parse early.
    Sprite::Parse(Json::parse(R"({"size": [0, 5], "border": [1, 2], "shapes": 3})"), "Sprites/Worse", errors);
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
