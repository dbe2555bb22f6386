/*
 * Checks how name and value pairs are read from text and written back, how a request joins them to
 * its address, and how single characters are escaped. Tables list inputs beside exact results, and
 * round trips check that writing and reading agree.
 */
#include <gtest/gtest.h>

#include "net/URLRequest.h"
#include "net/URLVariables.h"
#include "net/UrlEncoding.h"

using namespace rt;

namespace {

std::string pairsText(const URLVariables& v) {
    std::string out;
    for (auto& [n, val] : v.pairs()) out += "[" + n + "=" + val + "]";
    return out;
}

TEST(UrlVariables, DecodesUrlEncodedPairs) {
    // A plus becomes a space, empty pieces between separators are skipped, only the first equals
    // sign splits, broken escapes stay as they are, and repeated names are all kept.
    struct Case { const char* in; const char* pairs; } cases[] = {
        {"VideoRewardID=abc123", "[VideoRewardID=abc123]"},
        {"a=1&b=2", "[a=1][b=2]"},
        {"msg=%E3%81%82+b%20c", "[msg=あ b c]"},
        {"empty=&x=1&", "[empty=][x=1]"},
        {"a=1&&b=x=y", "[a=1][b=x=y]"},
        {"bad=%zz%4", "[bad=%zz%4]"},
        {"k=1&k=2", "[k=1][k=2]"},
    };
    for (auto& c : cases) {
        auto v = URLVariables::decode(c.in);
        ASSERT_TRUE(v) << c.in;
        EXPECT_EQ(pairsText(*v), c.pairs) << c.in;
    }
    // With a repeated name, the lookup gives the first value.
    EXPECT_EQ(URLVariables::decode("k=1&k=2")->get("k"), "1");
}

TEST(UrlVariables, RefusesTextThatIsNotPairs) {
    const char* bad[] = {"", "&", "hello", "a=1&junk", "=value", "<html><body>error</body></html>"};
    for (const char* text : bad) EXPECT_FALSE(URLVariables::decode(text)) << text;
}

TEST(UrlVariables, BuildsTheQueryInInsertionOrder) {
    URLVariables v;
    v.set("registration_id", Value("tok en"));
    v.set("app_id", Value(12));
    v.set("apn_div", Value(1.5));
    v.set("app_id", Value("a+b&c=d"));  // replaced in place
    // The escaped plus, ampersand and equals sign keep the value from being split or changed when
    // it is decoded below.
    EXPECT_EQ(v.toString(), "registration_id=tok%20en&app_id=a%2Bb%26c%3Dd&apn_div=1.5");
    auto back = URLVariables::decode(v.toString());
    ASSERT_TRUE(back);
    EXPECT_EQ(pairsText(*back), pairsText(v));
}

TEST(UrlVariables, RequestAppendsTheQueryBeforeAFragment) {
    URLVariables q;
    q.set("ram", Value(7));
    q.set("os", Value(2));
    // The joining mark depends on the address: "?" without a query, "&" after one, nothing after a
    // bare "?". Empty data adds nothing.
    struct Case { const char* url; bool withData; const char* full; } cases[] = {
        {"http://127.0.0.1/install/x.php", true, "http://127.0.0.1/install/x.php?ram=7&os=2"},
        {"http://127.0.0.1/a?z=1", true, "http://127.0.0.1/a?z=1&ram=7&os=2"},
        {"http://127.0.0.1/a?", true, "http://127.0.0.1/a?ram=7&os=2"},
        {"http://127.0.0.1/a#top", true, "http://127.0.0.1/a?ram=7&os=2#top"},
        {"http://127.0.0.1/a", false, "http://127.0.0.1/a"},
    };
    for (auto& c : cases) {
        URLRequest r{c.url, c.withData ? q : URLVariables()};
        EXPECT_EQ(r.fullUrl(), c.full) << c.url;
    }
}

TEST(UrlEncoding, EscapeMultiByteKeepsLettersDigitsAndSevenMarks) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"AZaz09@-_.*+/", "AZaz09@-_.*+/"},
        {"a b", "a%20b"},
        {"!#$%&'()~=?,:;", "%21%23%24%25%26%27%28%29%7E%3D%3F%2C%3A%3B"},
        {"ぽ", "%E3%81%BD"},
        {"\xC3\xA7\n", "%C3%A7%0A"},
    };
    for (auto& c : cases) EXPECT_EQ(escapeMultiByte(c.in), c.out) << c.in;
    // The escape leaves "+" alone, so decoding with false must not turn it into a space.
    EXPECT_EQ(percentDecode(escapeMultiByte("ぽ a+b"), false), "ぽ a+b");
}

}  // namespace
