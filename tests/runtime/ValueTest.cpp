/*
 * Pins down the conversions, comparisons and sharing rules of the dynamic Value type, and its JSON
 * form. Number and text cases are tables of exact results; the container case changes a shared
 * vector and looks at it through an alias and a copy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Convert.h"
#include "core/Json.h"
#include "core/Value.h"

using namespace rt;

TEST(Convert, NumberToTextAsThePlatformWritesIt) {
    // Plain digits are used from 0.000001 up to below 1e21, exponents outside that; negative zero
    // loses its sign.
    struct Case { double in; const char* out; } cases[] = {
        {0, "0"}, {-0.0, "0"}, {1, "1"}, {-12, "-12"}, {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"},
        {0.9333333333333332, "0.9333333333333332"}, {123456789012345680000.0, "123456789012345680000"},
        {1e21, "1e+21"}, {1.5e22, "1.5e+22"}, {0.000001, "0.000001"}, {1e-7, "1e-7"}, {1.25e-8, "1.25e-8"},
        {NAN, "NaN"}, {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"}, {4294967295.0, "4294967295"},
    };
    for (auto& c : cases) EXPECT_EQ(numberToString(c.in), c.out) << c.out;
}

TEST(Convert, TextToIntTruncatesWrapsAndGivesZeroForNoNumber) {
    // The fraction is cut towards zero, then the number wraps modulo 2^32: -3.9 gives -3, or
    // 4294967293 unsigned, and 4294967297 gives 1. Trailing letters make the whole text no number,
    // hence 0.
    struct Case { const char* in; std::int32_t i; std::uint32_t u; } cases[] = {
        {"12", 12, 12}, {"  7  ", 7, 7}, {"-3.9", -3, 4294967293u}, {"2147483648", -2147483647 - 1, 2147483648u},
        {"4294967297", 1, 1}, {"abc", 0, 0}, {"", 0, 0}, {"1e3", 1000, 1000}, {"0x10", 16, 16}, {"12px", 0, 0},
        {"-1", -1, 4294967295u},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Value(c.in).toInt(), c.i) << c.in;
        EXPECT_EQ(Value(c.in).toUInt(), c.u) << c.in;
    }
    EXPECT_TRUE(std::isnan(stringToNumber("x")));
    EXPECT_EQ(stringToNumber(""), 0);
}

TEST(Value, LooseEqualityFollowsThePlatform) {
    EXPECT_TRUE(Value("5").looseEquals(Value(5)));
    EXPECT_TRUE(Value(1).looseEquals(Value(true)));
    EXPECT_TRUE(Value(nullptr).looseEquals(Value()));
    EXPECT_FALSE(Value(nullptr).looseEquals(Value(0)));
    EXPECT_FALSE(Value("a").looseEquals(Value("b")));
    EXPECT_FALSE(Value(NAN).looseEquals(Value(NAN)));
    EXPECT_TRUE(Value(std::uint32_t(3)).looseEquals(Value(3.0)));
    EXPECT_FALSE(Value("5").strictEquals(Value(5)));
}

TEST(Value, ContainersAreSharedUntilDeepCopied) {
    Value inner = Value::makeVector(VectorElem::Int, {Value(1), Value(2)});
    Value outer = Value::makeArray({inner, Value("x")});
    Value alias = outer;
    Value copy = outer.deepCopy();
    // The outer array holds the same vector, so the alias sees 9, while the deep copy has its own
    // and keeps 1.
    inner.vector().items[0] = Value(9);
    EXPECT_EQ(alias.at(0).at(0).toInt(), 9);
    EXPECT_EQ(copy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(outer.toString(), "9,2,x");
}

TEST(Json, WritesMembersInOrderWithoutSpaces) {
    Value o = Value::makeObject();
    o.set("key", Value("1"));
    o.set("value", Value("success"));
    EXPECT_EQ(stringifyJson(o), R"({"key":"1","value":"success"})");
    auto back = parseJson(R"({"what":3,"list":[1,"a",true,null]})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get("what").toInt(), 3);
    // Null is written as empty text when a list is joined, which leaves the trailing comma.
    EXPECT_EQ(back->get("list").toString(), "1,a,true,");
    EXPECT_FALSE(parseJson("{nope"));
}
