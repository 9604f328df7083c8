/*
 * Checks Text::Format in two ways: a table of patterns with ready-made string arguments, and
 * direct calls that mix numbers and strings. Both compare the whole result, so a placeholder that
 * cannot be filled must come out character for character.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdint>

using engine::ui::Text;

namespace {

struct FormatCase {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
};

TEST(TextFormat, ReplacesNumberedPlaceholders) {
    const FormatCase cases[] = {
        {"{0}/{1}", {"3", "10"}, "3/10"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"Lv.{0}", {""}, "Lv."},
        {"{{0}} is literal", {"no"}, "{0} is literal"},
        {"}} and {{", {}, "} and {"},
        {"{2} has no argument", {"a"}, "{2} has no argument"},
        {"{} {a} {-1} {0", {"a"}, "{} {a} {-1} {0"},
        {"{9999999}", {"a"}, "{9999999}"},  // absurd index: left alone, no overflow
        {"", {"a"}, ""},
        {"100%", {}, "100%"},
        {"{0} gold", {"{1}"}, "{1} gold"},  // arguments are not formatted again
    };
    for (const FormatCase& c : cases) {
        // Names the pattern in a failure message, since the rows share one check.
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Text::Format(c.pattern, c.args), c.expected);
    }
}

TEST(TextFormat, NumbersReadAsThePlayerExpects) {
    EXPECT_EQ(Text::Format("{0} x{1}", 5, 2.5), "5 x2.5");
    // A whole float reads without a decimal point or trailing zeros.
    EXPECT_EQ(Text::Format("{0}", 3.0f), "3");
    EXPECT_EQ(Text::Format("{0}", -0.25), "-0.25");
    // 9000000000 does not fit in 32 bits, so narrowing the argument to int would show here.
    EXPECT_EQ(Text::Format("{0}", int64_t(9000000000)), "9000000000");
    EXPECT_EQ(Text::Format("{0}:{1}", std::string("HP"), "max"), "HP:max");
}

}  // namespace
