/*
 * Checks the static helpers of MyFuncs, mostly with small tables of inputs and expected results:
 * hit tests, colour and text changes, number and time texts, copies of values, and stopping or
 * starting nested clips. Sprites and bitmaps are built by hand and need no player; the clip walk
 * uses the Funcs fixture, because its clips come from a symbol that must first be loaded into the
 * library.
 */
#include "app/MyFuncs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "display/Bitmap.h"
#include "display/Library.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"

namespace {

class Funcs : public rt::test::PlayerTest {
protected:
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) {
        auto mc = std::dynamic_pointer_cast<rt::MovieClip>(rt::Library::instance().create("Loop"));
        mc->setName(name);
        mc->play();
        return mc;
    }
};

TEST(MyFuncs, HitTestMCPointUsesTruncatedUnscaledBoxEdgesIncluded) {
    auto mc = std::make_shared<rt::Sprite>();
    rt::ArtItem r;
    r.x = -50;
    r.y = 0;
    r.w = 150;  // own bounds -50..100 × 0..40
    r.h = 40;
    mc->graphics().push_back(r);
    mc->setX(10.7);  // left edge -39.3 -> -39, right edge 110.7 -> 110
    mc->setY(-0.5);  // top -0.5 -> 0, bottom 39.5 -> 39
    struct Case {
        int x, y;
        bool hit;
    };
    // Truncation goes towards zero, and the edge points tell it apart from rounding down: floor
    // would put the left edge at -40 and the top at -1, so (-40, 0) and (50, -1) would hit.
    const Case cases[] = {
        {-39, 0, true}, {-40, 0, false}, {110, 39, true}, {111, 20, false},
        {50, 40, false}, {50, -1, false}, {0, 0, true},
    };
    auto check = [&](const char* what) {
        for (const Case& c : cases)
            EXPECT_EQ(MyFuncs::hitTestMCPoint(*mc, c.x, c.y), c.hit) << what << " at " << c.x << "," << c.y;
    };
    check("plain");
    mc->setScaleX(0.5);
    mc->setScaleY(3);
    mc->setRotation(90);
    check("scaled and rotated");  // tested at its full unscaled size, anchored at its position
}

TEST(MyFuncs, SetLightnessChangesColoursOnlyAndReturnsTheSameTransform) {
    struct Case {
        double v, multiplier, offset;
    };
    // The multiplier is 1 - |v|, and a positive v adds 255 * v: 0.5 gives 0.5 and 127.5, while
    // -0.3 gives 0.7 and no offset.
    const Case cases[] = {{-0.3, 0.7, 0}, {0, 1, 0}, {0.5, 0.5, 127.5}, {-1, 0, 0}};
    for (const Case& c : cases) {
        rt::ColorTransform ct;
        ct.alphaMultiplier = 0.4;
        ct.alphaOffset = 3;
        rt::ColorTransform& out = MyFuncs::setLightness(ct, c.v);
        EXPECT_EQ(&out, &ct);
        for (double m : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier}) EXPECT_DOUBLE_EQ(m, c.multiplier);
        for (double o : {ct.redOffset, ct.greenOffset, ct.blueOffset}) EXPECT_DOUBLE_EQ(o, c.offset);
        EXPECT_EQ(ct.alphaMultiplier, 0.4);
        EXPECT_EQ(ct.alphaOffset, 3);
    }
}

TEST(MyFuncs, ReplaceAllIsNonOverlappingAndNeverRescans) {
    struct Case {
        std::string text, search, replacement, result;
    };
    // The search goes on after the inserted text, so replacing x by xx ends instead of matching
    // its own output, and in aaa the first aa is used up, leaving ba. An empty search text changes
    // nothing.
    const Case cases[] = {
        {"a@@b", "@", "\r", "a\r\rb"},
        {"no mark", "@", "\r", "no mark"},
        {"aaa", "aa", "b", "ba"},
        {"xax", "x", "xx", "xxaxx"},
        {"ステージポムラ", "ポムラ", "", "ステージ"},
        {"abc", "", "-", "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(MyFuncs::replaceAll(c.text, c.search, c.replacement), c.result) << c.text;
}

TEST_F(Funcs, ChildStopStopsEveryNestedClipButNotTheClipItself) {
    load(R"({ "symbols": { "Loop": { "frames": 5 } } })");
    auto root = clip("root");
    auto a = clip("a"), aa = clip("aa"), b = clip("b");
    auto sprite = std::make_shared<rt::Sprite>();
    auto underSprite = clip("underSprite");
    root->addChild(a);
    a->addChild(aa);
    root->addChild(sprite);
    sprite->addChild(underSprite);  // only timeline clips are walked into
    root->addChild(b);
    MyFuncs::childStop(*root);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(aa->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(underSprite->isPlaying());

    // No tick is run in this test, so the clips reach frame 2 through childStart itself and not
    // through playback.
    MyFuncs::childStart(*root);
    for (auto* mc : {a.get(), aa.get(), b.get()}) {
        EXPECT_TRUE(mc->isPlaying()) << mc->name();
        EXPECT_EQ(mc->currentFrame(), 2) << mc->name();
    }
}

TEST(MyFuncs, MovieClipToBitmapDataSizeAndStartingPixels) {
    auto empty = std::make_shared<rt::Sprite>();
    // The size is width and height times the scale in whole pixels: 20.7 * 1.5 = 31.05 gives 31,
    // so (30, 14) is the last pixel. The sprite is empty, so the pixels show the starting fill.
    auto clear = MyFuncs::movieClipToBitmapData(*empty, -10, -5, 20.7, 10, 1.5, true);
    EXPECT_EQ(clear->width(), 31);
    EXPECT_EQ(clear->height(), 15);
    EXPECT_TRUE(clear->transparent());
    EXPECT_EQ(clear->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(clear->getPixel32(30, 14) >> 24, 0u);

    auto opaque = MyFuncs::movieClipToBitmapData(*empty, 0, 0, 4, 4, 1);
    EXPECT_FALSE(opaque->transparent());
    EXPECT_EQ(opaque->getPixel32(3, 3), 0xFF000000u);
}

TEST(MyFuncs, NumberAndTimeTexts) {
    EXPECT_EQ(MyFuncs::getDigit(0), 1);
    EXPECT_EQ(MyFuncs::getDigit(7), 1);
    EXPECT_EQ(MyFuncs::getDigit(-99999), 5);
    EXPECT_EQ(MyFuncs::getDigit(1000), 4);

    struct Fixed {
        double n;
        int decimals;
        std::string text;
    };
    // Halves round away from zero, a carry can add a group (999.996 becomes 1,000.00), and a tiny
    // negative number keeps its sign when its digits round to zero.
    const Fixed fixed[] = {
        {1234567.891, 2, "1,234,567.89"}, {0.5, 0, "1"}, {2.5, 0, "3"}, {-2.5, 0, "-3"},
        {0.125, 2, "0.13"}, {999.996, 2, "1,000.00"}, {12, 3, "12.000"}, {-0.0001, 2, "-0.00"},
    };
    for (const Fixed& f : fixed) EXPECT_EQ(MyFuncs::transNumberCommaStr(f.n, f.decimals), f.text) << f.n;

    const double ms = 3723456;  // 1 h 2 min 3.456 s
    EXPECT_EQ(MyFuncs::TimeGetTimeString(ms), "1:02:03");
    EXPECT_EQ(MyFuncs::TimeGetTimeString(ms, 1), "02:03");
    // The 456 ms are cut, not rounded: two digits by default give 45, one gives 4, and a fourth
    // digit is a zero.
    EXPECT_EQ(MyFuncs::TimeGetMilliSecString(ms), "02:03.45");
    EXPECT_EQ(MyFuncs::TimeGetMilliSecString(ms, 1), "02:03.4");
    EXPECT_EQ(MyFuncs::TimeGetMilliSecString(ms, 4), "02:03.4560");
    EXPECT_EQ(MyFuncs::TimeGetHour(ms + 24 * 3600000.0), 25);
    EXPECT_EQ(MyFuncs::TimeGetHours(ms + 24 * 3600000.0), 1);
    EXPECT_EQ(MyFuncs::TimeGetMinutes(ms), 2);
    EXPECT_EQ(MyFuncs::TimeGetSeconds(ms), 3);

    const char* oldTz = std::getenv("TZ");
    // The hour and minute text is checked under UTC so that the machine's own zone cannot change
    // it. The old value is copied first, as setenv may invalidate the pointer from getenv.
    std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(MyFuncs::TimeGetHourMinutesString(ms), "01:02");
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(MyFuncs, CloneIsIndependentAtEveryDepth) {
    rt::Value inner = rt::Value::makeArray({1, 2});
    rt::Value original = rt::Value::makeObject();
    original.set("list", inner);
    rt::Value copy = MyFuncs::clone(original);
    // A shallow copy would share the array, and this push would make both lengths 3.
    copy.get("list").array().items.push_back(3);
    EXPECT_EQ(original.get("list").length(), 2u);
    EXPECT_EQ(copy.get("list").length(), 3u);
}

TEST(MyFuncs, HitTestPointAlphaPlacesBitmapsAtTheTopLeftOfTheBounds) {
    auto mc = std::make_shared<rt::Sprite>();
    rt::ArtItem r;
    r.x = 20;
    r.y = 30;
    r.w = 100;
    r.h = 100;
    mc->graphics().push_back(r);
    auto bitmap = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(10, 10, true, 0));
    bitmap->setX(50);  // where it is drawn does not matter
    bitmap->setY(50);
    mc->addChild(bitmap);
    // The top left of the bounds is (20, 30), so the 10 × 10 bitmap is tested as if it lay at
    // 20..30 × 30..40. Both misses lie inside the drawn rectangle, so the rectangle itself does
    // not count.
    EXPECT_TRUE(MyFuncs::hitTestPointAlpha(*mc, 25, 35, mc.get()));  // transparent pixels count
    EXPECT_FALSE(MyFuncs::hitTestPointAlpha(*mc, 31, 35, mc.get()));
    EXPECT_FALSE(MyFuncs::hitTestPointAlpha(*mc, 55, 55, mc.get()));
    EXPECT_DOUBLE_EQ(MyFuncs::_absXY({1, 2}, {4, 6}), 5);
}

}  // namespace
