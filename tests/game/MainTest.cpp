// The application object as the front ends start it (by its class name, on the real
// assets, with its stores in private folders): the start-up order as the trace shows it, the
// first and later launches, the screen values per profile, the main loop's sound flag, the
// suspend, resume and exit per profile with the video handshake, and restarts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "app/Main.h"
#include "ads/Zengamen.h"
#include "clips/scene/Loading.h"
#include "ServiceTestSupport.h"
#include "app/StatusManager.h"
#include "TestSupport.h"
#include "common/GameSettings.h"
#include "core/PlatformQueue.h"
#include "device/Capabilities.h"
#include "device/ExtensionRegistry.h"
#include "device/NativeApplication.h"
#include "device/RemoteNotifier.h"
#include "device/sides/StandInSides.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "lib/InterAdMC.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardsPlus.h"
#include "media/SoundLibrary.h"
#include "player/AutomationRoots.h"
#include "storage/File.h"
#include "storage/SharedObject.h"
#include "system/Ad.h"
#include "system/AdManager.h"
#include "system/IFScene.h"
#include "system/MainShori.h"
#include "system/MySoundManager.h"
#include "system/MySound.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"
#include "system/ZrPushIOS.h"

namespace {

const std::string kRepo = PIPORAKKA_APP_DIR;
constexpr const char* kInterstitialTried = "インタースティシャル表示しません";

// A scene that notes what it hears, and whether the game data was loaded when it was built.
class NoteScene : public rt::MovieClip, public IFScene {
public:
    explicit NoteScene(std::vector<std::string>& log) : log(log) {
        Main* m = Main::getInstance();
        bool loaded = m && m->pro && m->pro->STAGE_NUM() > 0;
        log.push_back(std::string("built, tables ") + (loaded ? "loaded" : "empty"));
    }
    void _start() override { log.push_back("_start"); }
    void play_loop(rt::Event&) override {}
    void _remove() override { log.push_back("_remove"); }
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override { log.push_back("_chudan"); }
    void _active() override { log.push_back("_active"); }

private:
    std::vector<std::string>& log;
};

// What the application object holds at the moment of a trace line.
std::string startUpState() {
    Main* m = Main::getInstance();
    if (!m) return "-";
    std::string s;
    auto add = [&s](bool on, const char* word) {
        if (!on) return;
        if (!s.empty()) s += ' ';
        s += word;
    };
    add(m->so != nullptr, "so");
    add(m->adManager != nullptr, "ads");
    add(m->sceneController != nullptr, "scenes");
    add(m->stm != nullptr, "stm");
    add(m->videoRewards != nullptr, "video");
    add(m->so && m->so->data.get("ini").toInt() == 1, "ini");
    add(m->getChildByName(Main::SPLASH_NAME) != nullptr, "splash");
    add(m->sceneController && m->sceneController->curtain()->parent() == m, "curtain");
    return s;
}

// The part of a trace line that tells the start-up's steps apart; "" for the rest.
std::string stepOf(const rt::Json& line) {
    std::string ev = line.value("ev", "");
    if (ev == "app") {
        std::string s = "app " + line.value("op", "");
        if (line.contains("value")) s += " " + (line["value"].is_string() ? line["value"].get<std::string>() : line["value"].dump());
        return s;
    }
    if (ev == "http" && line.value("op", "") == "request") {
        std::string url = line.value("url", "");
        std::size_t path = url.find('/', url.find("://") + 3);
        return "http " + url.substr(path, url.find('?') - path);
    }
    if (ev == "so") return "so " + line.value("name", "");
    if (ev == "class") return "class " + line.value("name", "");
    if (ev == "fps") return "fps " + std::to_string(int(line["rate"].get<double>()));
    if (ev == "sound" && (line.value("op", "") == "play" || line.value("op", "") == "stop"))
        return "sound " + line.value("op", "");
    if (ev == "event" && line.value("target", "") == "Timer") return line.value("type", "");
    return "";
}

class MainTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        resetGlobals();
        // The app folder of the run: the shipped assets, and the master file that every
        // profile but Windows needs to find there.
        std::filesystem::create_directory_symlink(kRepo + "/assets", app.path() / "assets");
        std::ofstream(app.path() / "pomla2DB_Master.db").close();
        GameSettings::use(rt::Json{{"domain", "127.0.0.1:9"},
                                   {"push_domain", "127.0.0.1:9"},
                                   {"storeHost", "store.test"},
                                   {"storeAppID", "42"}});
        GameSettings::setDebugSink([this](const std::string& line) { debugLines.push_back(line); });
        rt::Library::instance().loadFolder(kRepo + "/assets/library");
        rt::SoundLibrary::instance().clear();
        rt::SoundLibrary::instance().loadFile(kRepo + "/assets/sounds.json");
    }
    void TearDown() override {
        end();
        resetGlobals();
        GameSettings::setDebugSink({});
        GameSettings::reset();
        rt::SoundLibrary::instance().clear();
        PlayerTest::TearDown();
    }
    void resetGlobals() { testbench::resetGameGlobals(); }

    // The app starts as the front ends start it: profile, screen, folders, native sides, then
    // the document by its class name.
    void start(const std::string& profile = "windows", int screenW = 0, int screenH = 0) {
        rt::Capabilities::setProfile(profile);
        rt::File::setStorageFolder(storage.path());
        rt::File::setAppFolder(app.path());
        rt::registerStandInSides();
        if (player->stage().frameRate() != 24) player->stage().setFrameRate(24);
        player->stage().fullScreenWidth = screenW > 0 ? screenW : rt::Capabilities::screenResolutionX();
        player->stage().fullScreenHeight = screenH > 0 ? screenH : rt::Capabilities::screenResolutionY();
        main = std::dynamic_pointer_cast<Main>(rt::ClassRegistry::instance().create(Main::CLASS_NAME));
        ASSERT_NE(main, nullptr);
        player->setDocument(main);
    }
    // The process ends with no further flush (the system kills a suspended app so).
    void end() {
        if (!main) return;
        player->setDocument(nullptr);
        main.reset();
        StatusManager::forgetInstance();
        VideoRewardsPlus::resetInstance();
        MySqlLite::forgetAll();
        rt::SharedObject::forgetAll();
        MainShori::resetState();
        AdManager::resetClassValues();
        ZrPushIOS::releaseAll();
        rt::NativeApplication::reset();
        rt::ExtensionRegistry::reset();
        rt::AutomationRoots::instance().clear();
        rt::PlatformQueue::instance().clear();
        Main::show_cross = false;
    }
    void restart(const std::string& profile = "windows") {
        end();
        start(profile);
    }

    // Frames as the runner gives them: none while the rate is 0, only time and events.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (player->stage().frameRate() > 0) {
                player->tick();
            } else {
                player->clock().onTick(0);
                player->idle();
            }
        }
    }
    void suspend() {
        rt::NativeApplication::instance().postDeactivate();
        frames(1);
    }
    void resume() {
        rt::NativeApplication::instance().postActivate();
        frames(1);
    }
    void exitApp() {
        rt::NativeApplication::instance().postExiting();
        frames(1);
    }

    // A recording scene stands in for the title; the splash hands over to it.
    void registNoteScene() {
        main->registScene(Main::TITLE_SCENE, [this] { return rt::make<NoteScene>(sceneLog); });
    }
    // Through the splash and the first change until the scene has started.
    void toFirstScene() {
        sceneLog.clear();
        registNoteScene();
        for (int i = 0; i < 200 && !noted("_start"); ++i) frames(1);
        ASSERT_TRUE(noted("_start"));
    }
    bool noted(const std::string& what) const {
        for (auto& l : sceneLog)
            if (l == what) return true;
        return false;
    }
    int count(const std::vector<std::string>& lines, const std::string& what) const {
        int n = 0;
        for (auto& l : lines) n += l == what;
        return n;
    }
    int wallSeconds() const { return int(std::trunc(player->clock().wallMs() / 1000)); }
    bool soundsMuted() const {
        for (auto& [id, s] : main->soundMaster->sm->mySoundSEArr)
            if (!s->offFlg) return false;
        for (auto& [id, s] : main->soundMaster->sm->mySoundBGMArr)
            if (!s->offFlg) return false;
        return true;
    }

    testsupport::TempFolder storage;
    testsupport::TempFolder app;
    std::shared_ptr<Main> main;
    std::vector<std::string> sceneLog;
    std::vector<std::string> debugLines;
};

// A trace of the start-up's steps, each with what the application object held then.
class StepTrace {
public:
    StepTrace() {
        id = rt::Trace::instance().addObserver([this](const rt::Json& line) {
            std::string step = stepOf(line);
            if (!step.empty()) lines.push_back(step + " | " + startUpState());
        });
    }
    ~StepTrace() { rt::Trace::instance().removeObserver(id); }
    std::vector<std::string> steps() const {
        std::vector<std::string> out;
        for (auto& l : lines) out.push_back(l.substr(0, l.find(" | ")));
        return out;
    }
    std::vector<std::string> lines;

private:
    int id = 0;
};

TEST_F(MainTest, StartUpOrderAsTheTraceShowsIt) {
    StepTrace trace;
    start();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               "app idleMode keepAwake | so",
                               "http /api_v1/ad_ng_list.php | so",  // the ad manager's first request
                               "so quarno_first_launch_cross | so ads",
                               "http /api_v1/get_reword.php | so ads scenes stm video",
                               "http /install/pomla2_install.php | so ads scenes stm video ini",
                               "class Main | so ads scenes stm video ini splash",
                           }));
    EXPECT_EQ(main->domain, "127.0.0.1:9");
    EXPECT_EQ(main->push_domain, "127.0.0.1:9");
    EXPECT_EQ(main->push_app_id, "qx-pomla2");
    EXPECT_TRUE(main->isMainLoopAttached());
    // Nothing is loaded before the first change.
    EXPECT_EQ(main->pro->STAGE_NUM(), 0);

    registNoteScene();
    EXPECT_EQ(main->firstSceneClass(), Main::TITLE_SCENE);
    trace.lines.clear();
    frames(35);
    rt::DisplayObject* splash = main->getChildByName(Main::SPLASH_NAME);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(main->getChildIndex(splash), main->numChildren() - 1);  // the topmost child
    EXPECT_TRUE(trace.lines.empty()) << trace.lines.front();
    frames(1);  // 1500 ms
    EXPECT_EQ(trace.lines, std::vector<std::string>{"timer | so ads scenes stm video ini splash"});
    EXPECT_EQ(startUpState(), "so ads scenes stm video ini curtain");  // the splash went, the change began
    for (int i = 0; i < 60 && !noted("_start"); ++i) frames(1);
    // _start loaded the game data in the step that built the first scene, just before it.
    EXPECT_EQ(sceneLog, (std::vector<std::string>{"built, tables loaded", "_start"}));
    EXPECT_TRUE(main->stm->isStageRelease(0));  // the save state's first-run values
    EXPECT_FALSE(main->soundNGFlg);
}

TEST_F(MainTest, FirstRunKeysFirstLaunchAndInstallReportAcrossLaunches) {
    StepTrace trace;
    start();
    EXPECT_FALSE(Main::show_cross);
    EXPECT_EQ(main->so->dataLast.get("ini").toInt(), 1);  // written and flushed
    EXPECT_EQ(main->so->dataLast.get("op").toString(), "0");
    EXPECT_EQ(main->so->dataLast.get("ed").toString(), "0");
    main->so->data.set("op", 5);  // a later run must not write the first-run keys again
    main->so->flush();

    trace.lines.clear();
    restart();
    EXPECT_TRUE(Main::show_cross);
    EXPECT_EQ(main->so->data.get("op").toInt(), 5);
    auto steps = trace.steps();
    EXPECT_EQ(count(steps, "so quarno_first_launch_cross"), 0);
    // The report failed (nothing listens there), so it goes again; once it has succeeded, not.
    EXPECT_EQ(count(steps, "http /install/pomla2_install.php"), 1);
    main->so->data.set("install", 1);
    main->so->flush();
    trace.lines.clear();
    restart();
    EXPECT_EQ(count(trace.steps(), "http /install/pomla2_install.php"), 0);
}

TEST_F(MainTest, InstallReportNamesTheSystem) {
    struct Case {
        const char* profile;
        const char* os;
        int osType;
    } cases[] = {{"ios", "os=1", Main::OS_TYPE_IOS},
                 {"android", "os=2", Main::OS_TYPE_ANDROID},
                 {"windows", "os=2", Main::OS_TYPE_OTHERS}};
    for (const auto& c : cases) {
        testsupport::TraceCapture http("http");
        start(c.profile);
        std::string installUrl;
        for (auto& l : http.lines())
            if (l.value("url", "").find("install") != std::string::npos) installUrl = l.value("url", "");
        EXPECT_NE(installUrl.find(c.os), std::string::npos) << c.profile << ": " << installUrl;
        EXPECT_EQ(main->osType, c.osType) << c.profile;
        end();
    }
}

TEST_F(MainTest, ScreenValuesAndAdSwitchesPerProfile) {
    struct Case {
        const char* profile;
        int screenW, screenH;
        int stdX, stdY;
        bool strips;
        bool interSwitchesOn;
        bool tracking;
    } cases[] = {
        {"android", 600, 800, -100, 0, false, false, false},  // 840 wide: -110 raised to -100
        {"android", 1334, 2000, -53, 0, false, false, false},  // 747 wide: -53.5 cut toward zero
        {"android", 1080, 1920, 0, -8, false, false, false},   // 1137 high
        {"ios", 375, 812, 0, -20, true, true, true},           // 1385 high: -132 raised to -20
        {"ios", 0, 0, 0, -20, true, true, true},               // the profile's own screen
        {"windows", 1080, 1920, 0, 0, false, true, false},     // Windows keeps 640 by 1120
    };
    for (const auto& c : cases) {
        std::string what = std::string(c.profile) + " " + std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
        start(c.profile, c.screenW, c.screenH);
        EXPECT_EQ(main->stdX, c.stdX) << what;
        EXPECT_EQ(main->stdY, c.stdY) << what;
        EXPECT_EQ(main->sceneController->topStrip() != nullptr, c.strips) << what;
        EXPECT_EQ(main->adManager->interAdMC->getHouchiOn(), c.interSwitchesOn) << what;
        EXPECT_EQ(main->adManager->interAdMC->getChudanFukkiOn(), c.interSwitchesOn) << what;
        EXPECT_FALSE(main->adManager->interAdMC->getSceneChangeOn()) << what;
        EXPECT_EQ(MainShori::tracking != nullptr, c.tracking) << what;
        end();
    }
}

TEST_F(MainTest, SoundFlagIsStoredOnEvery25thFrameAndSurvivesARestart) {
    start();
    toFirstScene();  // _start has read the flag; the loop has run on every tick since the start
    frames((25 - int(player->tickCount() % 25)) % 25);  // a check has just passed
    main->soundNGFlg = true;  // what a header's sound button does
    main->soSaveFlg = true;
    frames(24);
    EXPECT_TRUE(main->soSaveFlg);
    EXPECT_TRUE(main->so->dataLast.get("soundNg").isUndefined());
    frames(1);  // the 25th frame
    EXPECT_FALSE(main->soSaveFlg);
    EXPECT_EQ(main->so->dataLast.get("soundNg").toInt(), 1);

    // The count stands still while the loop is detached: 10 frames before the suspend and 15
    // after the resume make the next check.
    frames(10);
    suspend();
    resume();
    main->soundNGFlg = false;
    main->soSaveFlg = true;
    frames(14);
    EXPECT_EQ(main->so->dataLast.get("soundNg").toInt(), 1);
    frames(1);
    EXPECT_EQ(main->so->dataLast.get("soundNg").toInt(), 0);

    main->soundNGFlg = true;
    main->soSaveFlg = true;
    frames(25);
    restart();
    EXPECT_TRUE(soundsMuted());      // the sound table mutes itself at construction
    EXPECT_FALSE(main->soundNGFlg);  // the flag itself comes with the game data
    toFirstScene();
    EXPECT_TRUE(main->soundNGFlg);
}

// A sound toggle and a save-state change made just before the app is suspended or ended are
// written before the app store's flush, so a kill of the suspended app keeps them.
TEST_F(MainTest, PendingToggleAndSaveAreWrittenBeforeSuspendAndExit) {
    for (bool byExit : {false, true}) {
        start();
        toFirstScene();
        main->soundNGFlg = true;
        main->soSaveFlg = true;
        main->stm->hiscore(77);
        ASSERT_TRUE(main->stm->isSavePending());
        if (byExit) exitApp();
        else suspend();
        EXPECT_FALSE(main->soSaveFlg);
        EXPECT_FALSE(main->stm->isSavePending());
        if (byExit) {
            EXPECT_TRUE(rt::NativeApplication::instance().exitRequested());
            EXPECT_EQ(rt::NativeApplication::instance().exitCode(), 0);
        }
        EXPECT_FALSE(main->isMainLoopAttached());
        EXPECT_EQ(main->so->dataLast.get("lastAppData").toInt(), wallSeconds());

        restart();
        toFirstScene();
        EXPECT_TRUE(main->soundNGFlg) << (byExit ? "exit" : "suspend");
        EXPECT_EQ(main->stm->hiscore(), 77) << (byExit ? "exit" : "suspend");
        end();
        std::filesystem::remove_all(storage.path());
        std::filesystem::create_directories(storage.path());
        sceneLog.clear();
    }
}

TEST_F(MainTest, SuspendResumeAndExitStepsPerProfile) {
    for (const char* profile : {"windows", "ios", "android"}) {
        std::string p = profile;
        start(profile);
        toFirstScene();
        main->soundMaster->playBGM(SoundMaster::BGM_Main1);
        frames(2);
        int slotSuspends = 0;
        main->ad_fotter->addEventListener(Ad::DISPLAY_NG, this, [&](rt::Event&) { ++slotSuspends; });
        StepTrace trace;
        sceneLog.clear();
        debugLines.clear();

        suspend();
        EXPECT_EQ(trace.steps(), (std::vector<std::string>{"app deactivate", "app idleMode normal", "sound stop", "fps 0"}))
            << p;
        EXPECT_EQ(slotSuspends, 1) << p;
        EXPECT_EQ(sceneLog, std::vector<std::string>{"_chudan"}) << p;
        EXPECT_EQ(main->chudanFlg, 1) << p;
        EXPECT_EQ(main->fps, 24) << p;
        EXPECT_EQ(main->so->dataLast.get("lastAppData").toInt(), wallSeconds()) << p;
        EXPECT_FALSE(main->isMainLoopAttached()) << p;

        trace.lines.clear();
        frames(48);  // two seconds away
        resume();
        EXPECT_EQ(trace.steps(), (std::vector<std::string>{"app activate", "app idleMode keepAwake", "fps 24", "sound play"}))
            << p;
        EXPECT_EQ(sceneLog, (std::vector<std::string>{"_chudan", "_active"})) << p;
        EXPECT_EQ(main->chudanFlg, 0) << p;
        EXPECT_TRUE(main->isMainLoopAttached()) << p;
        // The own interstitial's resume display is tried where its switch is on (off on Android).
        EXPECT_EQ(count(debugLines, kInterstitialTried), p == "android" ? 0 : 1) << p;
        EXPECT_EQ(MainShori::audioPlaybackMode, p == "ios" ? "ambient" : "") << p;

        trace.lines.clear();
        frames(24);
        exitApp();
        EXPECT_EQ(trace.steps(), (std::vector<std::string>{"app exiting", "app exit 0"})) << p;
        EXPECT_EQ(main->so->dataLast.get("lastAppData").toInt(), wallSeconds()) << p;
        EXPECT_FALSE(main->isMainLoopAttached()) << p;
        main->ad_fotter->removeEventListener(Ad::DISPLAY_NG, this);
        end();
        sceneLog.clear();
    }
}

TEST_F(MainTest, RepeatedOrUnmatchedLifecycleEventsChangeNothing) {
    start();
    toFirstScene();
    StepTrace trace;
    resume();  // no suspend before it
    EXPECT_EQ(trace.steps(), std::vector<std::string>{"app activate"});

    player->stage().setFrameRate(30);  // the bonus run's rate
    suspend();
    int stored = main->so->dataLast.get("lastAppData").toInt();
    frames(48);
    trace.lines.clear();
    sceneLog.clear();
    suspend();  // a second deactivate without an activate between
    EXPECT_EQ(trace.steps(), std::vector<std::string>{"app deactivate"});
    EXPECT_TRUE(sceneLog.empty());
    EXPECT_EQ(main->fps, 30);
    EXPECT_EQ(main->so->dataLast.get("lastAppData").toInt(), stored);
    resume();
    EXPECT_EQ(player->stage().frameRate(), 30);
}

TEST_F(MainTest, IOSResumeDuringAVideoWaitsForItsClose) {
    start("ios");
    toFirstScene();
    InterAdMC& inter = *main->adManager->interAdMC;
    // What the video player does when it starts a video.
    MainShori::chudanFukkiOn = inter.getChudanFukkiOn();
    MainShori::houchiOn = inter.getHouchiOn();
    MainShori::isPlayingVideo = true;
    inter.setChudanFukkiOn(false);
    inter.setHouchiOn(false);
    EXPECT_TRUE(main->videoRewards->inPlayingVideo());  // the player reads the shell's flags

    suspend();
    sceneLog.clear();
    debugLines.clear();
    resume();
    EXPECT_EQ(player->stage().frameRate(), 24);
    EXPECT_EQ(rt::NativeApplication::instance().systemIdleMode(), rt::NativeApplication::IDLE_KEEP_AWAKE);
    EXPECT_TRUE(sceneLog.empty());  // scene, sounds and ads wait for the video
    EXPECT_TRUE(main->isMainLoopAttached());

    main->videoRewards->VideoCloseCallback();
    EXPECT_EQ(sceneLog, std::vector<std::string>{"_active"});
    EXPECT_FALSE(MainShori::isPlayingVideo);
    EXPECT_FALSE(MainShori::fukkiVideo);
    EXPECT_TRUE(inter.getChudanFukkiOn());
    EXPECT_TRUE(inter.getHouchiOn());
    // Both switches were off while the resume ran, so it tried no resume display.
    EXPECT_EQ(count(debugLines, kInterstitialTried), 0);
}

TEST_F(MainTest, VideoClosedWhileSuspendedPutsTheSwitchesBackAtTheResume) {
    start("android");
    toFirstScene();
    InterAdMC& inter = *main->adManager->interAdMC;
    MainShori::chudanFukkiOn = true;  // as saved before the video
    MainShori::houchiOn = true;
    MainShori::isPlayingVideo = true;
    suspend();
    main->videoRewards->VideoCloseCallback();
    EXPECT_TRUE(MainShori::fukkiVideo);
    EXPECT_FALSE(inter.getChudanFukkiOn());
    resume();
    EXPECT_FALSE(MainShori::fukkiVideo);
    EXPECT_TRUE(inter.getChudanFukkiOn());
    EXPECT_TRUE(inter.getHouchiOn());
}

TEST_F(MainTest, TheResumeAfterThePushPromptLeavesTheAdsOnce) {
    start();
    toFirstScene();
    main->sceneController->pushCnt = 1;  // what the push prompt leaves
    debugLines.clear();
    sceneLog.clear();
    suspend();
    resume();
    EXPECT_EQ(sceneLog, (std::vector<std::string>{"_chudan", "_active"}));
    EXPECT_EQ(main->sceneController->pushCnt, 0);
    EXPECT_EQ(count(debugLines, kInterstitialTried), 0);
    suspend();
    resume();
    EXPECT_EQ(count(debugLines, kInterstitialTried), 1);
}

TEST_F(MainTest, TheSplashHandsOverToTheTitle) {
    start();
    EXPECT_EQ(main->firstSceneClass(), Main::TITLE_SCENE);
    frames(36);
    frames(40);
    rt::DisplayObject* splash = main->getChildByName(Main::SPLASH_NAME);
    EXPECT_TRUE(splash == nullptr || !splash->visible());
    auto* title = dynamic_cast<rt::DisplayObject*>(main->sceneController->getStartScene());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->className(), Main::TITLE_SCENE);
}

TEST_F(MainTest, OwnAdCallbacksReachTheApplicationObject) {
    start();
    main->adManager->jishaZengamen->ownerCalls.call_zengamen_ng();
    EXPECT_EQ(count(debugLines, "call_zengamen_ng"), 1);
    // A second application object is built but owns nothing and changes nothing.
    auto second = std::make_shared<Main>();
    EXPECT_EQ(Main::getInstance(), main.get());
    EXPECT_EQ(second->so, nullptr);
    EXPECT_EQ(second->numChildren(), 0);
    second.reset();
    EXPECT_EQ(Main::getInstance(), main.get());
}

}  // namespace
