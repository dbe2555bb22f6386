// The stage set-up and the fitting of the display to the screen, per device profile and
// screen size, on a bare application object (the start-up's other steps are in MainTest).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "TestSupport.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "system/MainShori.h"

namespace {

class MainShoriFitTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        reset();
        main = std::make_shared<Main>(Main::Bare{});
        player->setDocument(main);
    }
    void TearDown() override {
        player->setDocument(nullptr);
        main.reset();
        reset();
        PlayerTest::TearDown();
    }
    static void reset() {
        MainShori::resetState();
        rt::Capabilities::reset();
        rt::NativeApplication::reset();
    }
    void setUpFor(const std::string& profile, int screenWidth, int screenHeight) {
        rt::Capabilities::setProfile(profile);
        player->stage().fullScreenWidth = screenWidth;
        player->stage().fullScreenHeight = screenHeight;
        main->displayWidth = Main::stageWidth;
        main->displaynHeight = Main::stageHeight;
        MainShori::_constract(main.get());
    }

    std::shared_ptr<Main> main;
};

TEST_F(MainShoriFitTest, TheDisplayFollowsTheScreensAspectCutTowardZero) {
    struct Case {
        const char* profile;
        int screenW, screenH;
        int displayWidth, displaynHeight;
    } cases[] = {
        {"android", 1080, 1920, 640, 1137},  // 1137.78
        {"android", 750, 1334, 640, 1138},   // 1138.35
        {"android", 600, 800, 840, 1120},    // a relatively wider screen
        {"android", 1334, 2000, 747, 1120},  // 747.04
        {"ios", 375, 812, 640, 1385},        // tall enough for the strips
        {"ios", 1170, 2532, 640, 1385},      // the iOS profile's own screen
        {"android", 1080, 2400, 640, 1422},  // the Android profile's own screen
        {"android", 720, 1260, 640, 1120},   // exactly 1.75
        {"windows", 1080, 1920, 640, 1120},  // Windows keeps the design size
        {"windows", 600, 800, 640, 1120},
        {"android", 0, 0, 640, 1120},        // no screen reported
    };
    for (const auto& c : cases) {
        setUpFor(c.profile, c.screenW, c.screenH);
        EXPECT_EQ(main->displayWidth, c.displayWidth) << c.profile << " " << c.screenW << "x" << c.screenH;
        EXPECT_EQ(main->displaynHeight, c.displaynHeight) << c.profile << " " << c.screenW << "x" << c.screenH;
    }
}

TEST_F(MainShoriFitTest, StageSetUpPerProfile) {
    for (const char* profile : {"windows", "ios", "android"}) {
        player->stage().setFrameRate(30);  // the rate the stage has is the one kept
        player->stage().quality = rt::StageQuality::High;
        MainShori::resetState();
        setUpFor(profile, 640, 1120);
        std::string p = profile;
        EXPECT_EQ(main->fps, 30) << p;
        EXPECT_EQ(player->stage().quality, rt::StageQuality::Low) << p;
        EXPECT_EQ(player->stage().scaleMode, rt::StageScaleMode::ShowAll) << p;
        EXPECT_EQ(rt::NativeApplication::instance().systemIdleMode(), rt::NativeApplication::IDLE_KEEP_AWAKE) << p;
        EXPECT_EQ(MainShori::touchInputMode, "touchPoint") << p;
        EXPECT_EQ(MainShori::audioPlaybackMode, p == "ios" ? "ambient" : "") << p;
        EXPECT_EQ(MainShori::tracking, nullptr) << p;  // no app store to read "install" from
    }
}

}  // namespace
