/*
 * Carries out the start-up, suspend, resume and exit of the whole application on the Main object
 * it is given. A suspend saves the stage's frame rate in main->fps and sets it to 0, and a resume
 * puts it back, with chudanFlg marking the state between. Sound, scene and ads are told in turn,
 * and those that do not exist are skipped. The static flags carry the video and interstitial state
 * from one call to the next, so resetState must run before a new run in the same process.
 */
#include "system/MainShori.h"

#include <cmath>

#include "app/Main.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "display/Stage.h"
#include "lib/InterAdMC.h"
#include "lib/SoundMaster.h"
#include "player/Player.h"
#include "system/AdManager.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"
#include "system/Wobi9Tracking.h"

std::shared_ptr<Wobi9Tracking> MainShori::tracking;
bool MainShori::isPlayingVideo = false;
bool MainShori::fukkiVideo = false;
bool MainShori::chudanFukkiOn = true;
bool MainShori::houchiOn = true;
std::string MainShori::touchInputMode;
std::string MainShori::audioPlaybackMode;

namespace {

constexpr const char* TOUCH_POINT = "touchPoint";
constexpr const char* AMBIENT = "ambient";

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

void setIdleMode(const char* mode) { rt::NativeApplication::instance().setSystemIdleMode(mode); }

}  // namespace

void MainShori::resetState() {
    tracking.reset();
    isPlayingVideo = false;
    fukkiVideo = false;
    chudanFukkiOn = true;
    houchiOn = true;
    touchInputMode.clear();
    audioPlaybackMode.clear();
}

rt::Stage* MainShori::stageOf(Main& main) {
    if (rt::Stage* s = main.stage()) return s;
    rt::Player* player = rt::Player::current();
    return player ? &player->stage() : nullptr;
}

bool MainShori::onIOS() { return contains(rt::Capabilities::manufacturer(), "iOS"); }

// ---- start-up ----------------------------------------------------------------------------

void MainShori::_constract(Main* main) {
    rt::Stage* stage = stageOf(*main);
    if (stage) {
        // Kept so that a resume has a rate to restore even when no suspend has saved one.
        main->fps = int(std::lround(stage->frameRate()));
        stage->quality = rt::StageQuality::Low;
        stage->scaleMode = rt::StageScaleMode::ShowAll;
    }
    setIdleMode(rt::NativeApplication::IDLE_KEEP_AWAKE);
    touchInputMode = TOUCH_POINT;
    if (stage)
        fitDisplay(*main, stage->fullScreenWidth, stage->fullScreenHeight,
                   contains(rt::Capabilities::os(), "Windows"));
    if (onIOS()) audioPlaybackMode = AMBIENT;
    // The hook is built only on iOS and while the store reads "install" as 0; elsewhere tracking
    // stays null, which is why its users test it first.
    if (onIOS() && main->so && main->so->data.get("install").toInt() == 0)
        tracking = std::make_shared<Wobi9Tracking>(main->appID, main->domain);
}

void MainShori::fitDisplay(Main& main, int screenWidth, int screenHeight, bool windows) {
    if (windows) {
        main.displayWidth = Main::stageWidth;
        main.displaynHeight = Main::stageHeight;
        return;
    }
    if (screenWidth <= 0 || screenHeight <= 0) return;  // no screen reported: the design size
    // Both aspects are height over width, so a smaller value means a relatively wider screen. Only
    // one side changes: were the design 640 by 960 (1.5), a 1080 by 1920 screen (1.78) would keep
    // the width and get the height 1920 / 1080 * 640 = 1137.78, cut to 1137.
    double screen = double(screenHeight) / double(screenWidth);
    double design = double(Main::stageHeight) / double(Main::stageWidth);
    if (screen == design) return;
    if (screen < design)
        main.displayWidth = int(std::trunc(double(screenWidth) / double(screenHeight) * Main::stageHeight));
    else
        main.displaynHeight = int(std::trunc(double(screenHeight) / double(screenWidth) * Main::stageWidth));
}

// ---- suspend -----------------------------------------------------------------------------

void MainShori::storeLastAppData(Main& main) {
    if (!main.so) return;
    rt::Player* player = rt::Player::current();
    // Wall-clock milliseconds cut to whole seconds, or 0 when no player runs.
    double seconds = player ? std::trunc(player->clock().wallMs() / 1000) : 0;
    main.so->data.set("lastAppData", seconds);
    main.so->flush();
}

void MainShori::_chudan(Main* main, bool iosKeepRunning) {
    // The platform sends deactivate and activate in turn; a repeat would take the rate 0 as
    // the one to restore and the app would never run again.
    if (main->chudanFlg == 1) return;
    setIdleMode(rt::NativeApplication::IDLE_NORMAL);
    if (main->adManager) main->adManager->_adChudanAll();
    if (main->soundMaster) {
        main->soundMaster->chudanBGM();
        main->soundMaster->chudanSEAll();
    }
    if (main->sceneController) main->sceneController->_chudan();
    storeLastAppData(*main);
    if (iosKeepRunning && onIOS()) return;
    main->chudanFlg = 1;
    if (rt::Stage* stage = stageOf(*main)) {
        // A stage already at rate 0 must not overwrite the saved rate, or the resume would restore
        // 0.
        if (stage->frameRate() > 0) main->fps = int(std::lround(stage->frameRate()));
        stage->setFrameRate(0);
    }
}

// ---- resume ------------------------------------------------------------------------------

void MainShori::_active(Main* main) {
    // There is no test for an earlier suspend, because the closing of a full-screen ad also comes
    // through here. The flag and the frame rate are restored ahead of the video check, so frames
    // run again even when the rest has to wait.
    main->chudanFlg = 0;
    setIdleMode(rt::NativeApplication::IDLE_KEEP_AWAKE);
    if (rt::Stage* stage = stageOf(*main)) stage->setFrameRate(main->fps);
    // The video is still on screen: sounds, scene and ads wait for its close.
    if (onIOS() && isPlayingVideo) return;
    if (onIOS()) audioPlaybackMode = AMBIENT;
    if (main->soundMaster) {
        main->soundMaster->rePlayBGM();
        main->soundMaster->rePlaySEAll();
    }
    if (main->sceneController) {
        main->sceneController->_active();
        // The resume that follows the push prompt leaves the ads alone, once.
        if (main->sceneController->pushCnt > 0) {
            // Clearing the count makes the skip happen once. The return also passes over the video
            // switches below, so fukkiVideo stays set for a later resume.
            main->sceneController->pushCnt = 0;
            return;
        }
    }
    resumeAds(*main);
    // resumeAds reads this flag to hold back the own interstitial, so it is cleared only
    // afterwards. This also covers the paths on which resumeAds returns before clearing it.
    if (tracking && tracking->startSafari) tracking->startSafari = false;
    // The switches go back only after resumeAds has read them. Restored earlier, a resume switch
    // that was turned off for the video would read as on and could start the own interstitial in
    // this same resume.
    if (fukkiVideo) {
        fukkiVideo = false;
        restoreVideoSwitches(*main);
    }
}

void MainShori::resumeAds(Main& main) {
    AdManager* ads = main.adManager.get();
    if (!ads) return;
    bool zengamen = ads->_is_disp_jishaZengamen();
    bool clickReword = ads->_is_disp_clickReword();
    // The web-ad slots wake only when none of the four full-screen displays is up.
    if (!zengamen && !ads->_is_disp_jishaWall() && !ads->_is_disp_interAdMC() && !clickReword) ads->_adActiveAll();
    bool resumeDisplayOn = ads->interAdMC && ads->interAdMC->getChudanFukkiOn();
    // The app wall does not stop the own interstitial here; the full-screen ad, the click reward
    // and a resume switch that is off do.
    if (zengamen || clickReword || !resumeDisplayOn) return;
    if (tracking && tracking->startSafari) tracking->startSafari = false;
    else ads->_start_interAdMC();
}

void MainShori::restoreVideoSwitches(Main& main) {
    if (!main.adManager || !main.adManager->interAdMC) return;
    main.adManager->interAdMC->setChudanFukkiOn(chudanFukkiOn);
    main.adManager->interAdMC->setHouchiOn(houchiOn);
}

// ---- exit --------------------------------------------------------------------------------

void MainShori::_exit(Main* main) {
    // Must come first, since the exit ends the application and the time would not be stored.
    storeLastAppData(*main);
    rt::NativeApplication::instance().exit(0);
}
