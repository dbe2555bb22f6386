/*
 * Checks the helper functions for random numbers, text, number formats, share addresses and
 * display objects by comparing results with fixed expectations. Most tests call the static helpers
 * directly, while the share address test needs the player fixture because it builds a document.
 * That test decodes the address with the local percentDecode, so the encoder is not checked
 * against its own counterpart. The random test seeds the shared generator first, which makes its
 * counts repeatable.
 */
#include "common/MyUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/Main.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "display/Sprite.h"

namespace {

// Standard percent-decoding, as the share server does it.
std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape is read only when two characters follow the percent sign, so a cut-off "%2" at
        // the end is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            // Skips the two hex digits; the loop's own step then passes the percent sign.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST(MyUtil, XGetRandomCoversBothBoundsEvenly) {
    rt::Random::instance().seed(7);
    struct Case {
        int min, max, draws;
    };
    // The bounds may be equal or given in reverse, and {3, 2} must yield the same values as {2,
    // 3}. For -150 to 150 there are 301 values, so 30,000 draws give about 100 each and a missing
    // value would stand out.
    const Case cases[] = {{2, 3, 4000}, {5, 5, 50}, {-150, 150, 30000}, {3, 2, 200}};
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < c.draws; ++i) ++seen[MyUtil::xGetRandom(c.min, c.max)];
        int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        EXPECT_EQ(seen.begin()->first, lo) << c.min << ".." << c.max;
        EXPECT_EQ(seen.rbegin()->first, hi) << c.min << ".." << c.max;
        EXPECT_EQ(int(seen.size()), hi - lo + 1) << c.min << ".." << c.max;
    }
    std::map<int, int> two;
    for (int i = 0; i < 4000; ++i) ++two[MyUtil::xGetRandom(2, 3)];
    // An even split of 4,000 draws is 2,000 with a standard deviation of about 32, so a margin of
    // 200 only fails on a real bias.
    EXPECT_NEAR(two[2], 2000, 200);
}

TEST(MyUtil, TrimDropsOnlySpacesAndLineBreaksAtTheEnds) {
    // Spaces, carriage returns and line feeds are cut at both ends; a tab is kept and also stops
    // the cutting.
    const std::pair<std::string, std::string> cases[] = {
        {"  word\r\n", "word"},
        {" \r\n \n", ""},
        {"\ta b\t", "\ta b\t"},
        {"\n key = value \r", "key = value"},
        {"", ""},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(MyUtil::trim(text), trimmed);
}

TEST(MyUtil, NumberFormatGroupsEveryRunOfDigits) {
    // The digits after the decimal point are grouped as well, so 1234.5678 becomes "1,234.5,678".
    // In "1e+21" no run has more than three digits, so it stays as it is.
    const std::pair<double, std::string> cases[] = {
        {50000000, "50,000,000"}, {0, "0"},        {99999, "99,999"},          {1000, "1,000"},
        {999, "999"},             {-1234567, "-1,234,567"}, {1234.5678, "1,234.5,678"}, {1e21, "1e+21"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(MyUtil::numberFormat(n), text);
}

class Openers : public rt::test::PlayerTest {};

TEST_F(Openers, ShareAddressesCarryTheEncodedTextInOrder) {
    Main main{Main::Bare{}};
    main.domain = "127.0.0.1:8080";
    const std::string line = MyUtil::lineURL(main, "");
    const std::string page = "http://127.0.0.1:8080/api_v1/line_ver2.php?in_msg=";
    ASSERT_EQ(line.substr(0, page.size()), page);
    std::string encoded = line.substr(page.size());
    // The encoder leaves only letters and digits plain, so the marks - . _ ~ are encoded too. The
    // cast is needed because isalnum is undefined for negative char values.
    for (char c : encoded) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '%') << encoded;
    EXPECT_EQ(percentDecode(encoded), "ピポラッカ\n\nアプリ→http://127.0.0.1:8080/qx-pomla2");

    EXPECT_EQ(MyUtil::fbURL(main, "a b"), "http://127.0.0.1:8080/api_v1/fb.php?app_id=122&fb_ins=1&in_msg=a%20b");
    EXPECT_EQ(MyUtil::encodeQuery("Az09-._~"), "Az09%2D%2E%5F%7E");
}

TEST(MyUtil, GetGlobalPointIsTheOriginOnTheStage) {
    auto outer = std::make_shared<rt::Sprite>();
    auto inner = std::make_shared<rt::Sprite>();
    outer->setX(100);
    outer->setScaleX(2);
    inner->setX(10);
    inner->setY(5);
    outer->addChild(inner);
    // The inner x of 10 is scaled by the outer 2 and moved by 100, which gives 120; y is not
    // scaled and stays 5.
    EXPECT_EQ(MyUtil::getGlobalPoint(*inner), (rt::Point{120, 5}));
}

TEST(MyUtil, TextSplittingAndNumberTexts) {
    rt::TextField field;
    field.setText("  a,b,,c \r");
    // The text is trimmed first. By default the list starts with an empty entry and ends at the
    // first empty part, so "c" is lost; with 0 there is no such entry and the empty part is kept.
    EXPECT_EQ(MyUtil::textFieldToArray(field, ","), (std::vector<std::string>{"", "a", "b"}));
    EXPECT_EQ(MyUtil::textFieldToArray(field, ",", 0), (std::vector<std::string>{"a", "b", "", "c"}));
    field.setText("a,b\rc,,d\r\re,f");
    using Rows = std::vector<std::vector<std::string>>;
    // The same rule holds for rows: index 0 is an empty row, "c,,d" ends after "c", and the empty
    // line ends the reading, so "e,f" does not appear.
    EXPECT_EQ(MyUtil::textFieldToArrayArray(field, ","), (Rows{{}, {"", "a", "b"}, {"", "c"}}));

    EXPECT_EQ(MyUtil::formatZero(5, 3), "005");
    // A longer number is cut to its last digits, 12345 to "345". With a fraction only the whole
    // part is padded, and the sign stays in front.
    EXPECT_EQ(MyUtil::formatZero(12345, 3), "345");
    EXPECT_EQ(MyUtil::formatZero(-7.25, 2), "-07.25");
    EXPECT_EQ(MyUtil::numberFormatJP(12345), "1万2345");
    // The digits are split into groups of four from the right, and zero groups are written out.
    // Numbers above sixteen digits are held at 9999999999999999.
    EXPECT_EQ(MyUtil::numberFormatJP(123456789012), "1234億5678万9012");
    EXPECT_EQ(MyUtil::numberFormatJP(100000000), "1億0000万0000");
    EXPECT_EQ(MyUtil::numberFormatJP(1e16), "9999999999999999");
    EXPECT_EQ(MyUtil::Han2Zen("第3ステージ 10"), "第３ステージ １０");
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, each padded to two digits.
    EXPECT_EQ(MyUtil::secToArray(3725), (std::vector<std::string>{"01", "02", "05"}));
    EXPECT_EQ(MyUtil::secToArray(0), (std::vector<std::string>{"00", "00", "00"}));
}

TEST(MyUtil, MeidoChangeKeepsAlpha) {
    rt::Sprite clip;
    clip.setAlpha(0.25);
    MyUtil::meidoChange(clip, -0.5);
    // A change of -0.5 leaves the colour multiplier at 0.5, while the alpha set before stays at
    // 0.25.
    EXPECT_EQ(clip.colorTransform().redMultiplier, 0.5);
    EXPECT_EQ(clip.alpha(), 0.25);
}

}  // namespace
