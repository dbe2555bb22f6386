// The share sender: the share texts as sent, by platform, and the advertising id.
#include "common/MyTweet.h"

#include <gtest/gtest.h>

#include "OwnAdFixture.h"
#include "device/ExtensionSide.h"
#include "display/BitmapData.h"
#include "net/UrlEncoding.h"
#include "tweetiOS/TweetANEiOS.h"

namespace {

// What the fake extension answers to isSupported. It sits outside the class because the registry
// creates the objects, so a test has no pointer through which to switch one.
bool nativeShare = true;

// Stands in for the native side of the extension and answers by function name. It keeps no record
// itself; the tests read the calls from the captured trace.
class ShareSide : public rt::ExtensionSide {
public:
    rt::Value call(const std::string& fn, const std::vector<rt::Value>&) override {
        if (fn == "isSupported") return rt::Value(nativeShare);
        if (fn == "isSupportedIDFA") return rt::Value(true);
        if (fn == "getUUID") return rt::Value("12345678-ABCD-EF01-2345-6789ABCDEF01");
        return rt::Value("ok");
    }
};

// The last line of each share text. The full text is the title, the message and this link on
// separate lines.
const std::string LINK = "アプリ→http://127.0.0.1:8080/qx-pomla2";

class MyTweetTest : public ownadtest::OwnAdTest {
protected:
    void SetUp() override {
        OwnAdTest::SetUp();
        // A test may have switched the native share off, so it is switched on again here.
        nativeShare = true;
        rt::ExtensionRegistry::registerSide(TweetANEiOS::EXTENSION_ID,
                                            [](const std::string&) { return std::make_unique<ShareSide>(); });
    }
    std::unique_ptr<MyTweet> sender(const char* profile) {
        // The profile is set first, so it is in force while the sender is constructed.
        rt::Capabilities::setProfile(profile);
        return std::make_unique<MyTweet>(main->domain, main->appName, main->appPrefix);
    }
    // The text of the web share page opened, or "" when none was.
    static std::string webText(const testsupport::TraceCapture& opened) {
        if (opened.lines().empty()) return "";
        std::string url = opened.lines().back()["url"];
        const std::string page = "http://127.0.0.1:8080/api_v1/tw_common.php?in_msg=";
        // The prefix is checked before it is cut off, since the rest is taken by length alone.
        EXPECT_EQ(url.rfind(page, 0), 0u) << url;
        return rt::percentDecode(url.substr(page.size()), false);
    }
    static std::vector<std::string> shares(const testsupport::TraceCapture& native) {
        std::vector<std::string> out;
        for (auto& l : native.lines())
            if (l["fn"] != "isSupported") out.push_back(l["fn"].get<std::string>() + l["args"].dump());
        return out;
    }
};

TEST_F(MyTweetTest, WindowsOpensTheWebSharePageWithTheExactText) {
    auto tw = sender("windows");
    // The first message holds characters with a meaning in a query, so it survives only if it was
    // encoded. An empty message keeps its line, giving two line feeds before the link, and a movie
    // address follows after a blank line.
    struct Case {
        std::function<void()> send;
        std::string text;
    } cases[] = {
        {[&] { tw->_send_for_image("a&b=c +", nullptr); }, "ピポラッカ\na&b=c +\n" + LINK},
        {[&] { tw->_send_for_image("", std::make_shared<rt::BitmapData>(4, 4)); }, "ピポラッカ\n\n" + LINK},
        {[&] { tw->_send_for_image_movie("見て", nullptr, "http://m.example/v"); },
         "ピポラッカ\n見て\n" + LINK + "\n\nhttp://m.example/v"},
        {[&] { tw->_send_for_movie("見て", "http://m.example/v"); }, "ピポラッカ\n見て\n" + LINK + "\n\nhttp://m.example/v"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The capture is made anew for each case, so exactly one opened page can be expected.
        testsupport::TraceCapture opened("url");
        c.send();
        ASSERT_EQ(opened.lines().size(), 1u);
        EXPECT_EQ(webText(opened), c.text);
    }
}

TEST_F(MyTweetTest, IOSUsesTheNativeShareWhereItCanElseThePage) {
    auto tw = sender("ios");
    {
        testsupport::TraceCapture native("native"), opened("url");
        tw->_send_for_image("やった", nullptr);
        tw->_send_for_movie("やった", "http://m.example/v");
        // The image share passes the whole text and a null image. The movie share passes the
        // address as its own argument, so its text ends with the two line feeds.
        EXPECT_EQ(shares(native),
                  (std::vector<std::string>{"tweetWithTextImage" + rt::Json::array({"ピポラッカ\nやった\n" + LINK, nullptr}).dump(),
                                            "tweetWithTextURL" + rt::Json::array({"ピポラッカ\nやった\n" + LINK + "\n\n",
                                                                                  "http://m.example/v"}).dump()}));
        EXPECT_TRUE(opened.lines().empty());
    }
    // The same sender goes on to use the page, which shows that support is asked for at each share
    // and not remembered.
    nativeShare = false;
    testsupport::TraceCapture opened("url");
    tw->_send_for_image("やった", nullptr);
    EXPECT_EQ(webText(opened), "ピポラッカ\nやった\n" + LINK);
}

TEST_F(MyTweetTest, AndroidSharesNothing) {
    auto tw = sender("android");
    testsupport::TraceCapture native("native"), opened("url");
    tw->_send_for_image("x", nullptr);
    tw->_send_for_image_movie("x", nullptr, "http://m.example/v");
    tw->_send_for_movie("x", "http://m.example/v");
    EXPECT_TRUE(shares(native).empty());
    EXPECT_TRUE(opened.lines().empty());
}

// Windows gives a fixed dummy text, Android an empty one, and iOS whatever the extension answers
// to getUUID.
TEST_F(MyTweetTest, TheAdvertisingIdByPlatform) {
    EXPECT_EQ(sender("windows")->get_ad_id(), "windows dummy ad_id");
    EXPECT_EQ(sender("android")->get_ad_id(), "");
    EXPECT_EQ(sender("ios")->get_ad_id(), "12345678-ABCD-EF01-2345-6789ABCDEF01");
}

}  // namespace
