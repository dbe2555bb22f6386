#pragma once
// The application's own steps on the application object: the stage set-up and the fitting of
// the display to the screen at start-up, and the suspend, resume and exit of the whole app.
//
// It also holds the four flags through which the rewarded-video player, the ad manager and
// the resume agree on what shows (the video and interstitial handshake): the ad side saves
// the own interstitial's resume and idle switches here before a full-screen ad and turns
// them off; the resume (or the video's close) puts them back.
#include <memory>
#include <string>

class Main;
class Wobi9Tracking;
namespace rt {
class Stage;
}

class MainShori {
public:
    // Launch values: no video, switches saved as on, no tracking hook.
    static std::shared_ptr<Wobi9Tracking> tracking;
    static bool isPlayingVideo;
    static bool fukkiVideo;
    static bool chudanFukkiOn;
    static bool houchiOn;

    // The platform has no setting of its own for these modes: what the app asked for is kept
    // here ("touchPoint"; "ambient" on iOS, else "").
    static std::string touchInputMode;
    static std::string audioPlaybackMode;

    // Stage set-up and fitting: frame rate, quality, scale mode, keep-awake, touch input, the
    // display size, the audio mode and the tracking hook.
    static void _constract(Main* main);
    // Suspend. `iosKeepRunning` true on iOS ends it after the time is stored, leaving the
    // suspend flag and the frame rate as they are. A suspend while already suspended changes
    // nothing, so the rate to restore is never taken as 0.
    static void _chudan(Main* main, bool iosKeepRunning = false);
    // Resume; also run by the ad side when a full-screen ad closes.
    static void _active(Main* main);
    // Stores the time, flushes the app store and ends the app with code 0.
    static void _exit(Main* main);

    // The visible area for a screen of `screenWidth` by `screenHeight` device pixels: the
    // design size widened (a relatively wider screen) or heightened (a relatively taller one)
    // to the screen's aspect, cut toward zero; the design size on Windows.
    static void fitDisplay(Main& main, int screenWidth, int screenHeight, bool windows);

    // The flags and modes back at their launch values (a new run in the same process).
    static void resetState();

private:
    static rt::Stage* stageOf(Main& main);
    static bool onIOS();
    static void storeLastAppData(Main& main);
    static void resumeAds(Main& main);
    static void restoreVideoSwitches(Main& main);
};
