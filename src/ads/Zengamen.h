#pragma once
// The maker's own full-screen ad: a 480 × 400 page of the service host over a half-dark
// background, with a loading animation, a frame with a close button and a 3 s loading
// time-out. Its children: ad_waku (the frame, two looks, with close_btn), haikei, loading and
// dummy. It tells its owner when its page loaded, failed or closed.
//
// In this build nothing starts it, so it stays at (-3000, -3000) and never loads.
#include <functional>
#include <memory>
#include <string>

#include "display/MovieClip.h"

namespace rt {
class Event;
class Stage;
class Timer;
}  // namespace rt
class AdZengamen;
class Main;

class Zengamen : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "Zengamen";
    static constexpr int STAT_NONE = 0;
    static constexpr int STAT_LOADED = 2;
    static constexpr int STAT_FAILED = 9;
    static constexpr double TIMEOUT_MS = 3000;
    static constexpr double OFF_SCREEN = -3000;
    // The web view's rectangle on the clip.
    static constexpr int AD_X = 80, AD_Y = 438, AD_W = 480, AD_H = 400;

    // What the ad tells its owner. Until the owner sets its own, the calls do what the
    // application object's call-backs do: nothing on a load, resume the listed web-ad slots
    // on a failure or a close.
    struct OwnerCalls {
        std::function<void()> call_zengamen_ok;
        std::function<void()> call_zengamen_ng;
        std::function<void(int)> call_zengamen_stop;
    };

    // `domain` is the service host; `kind` 0 or 1 holds the frame at its first look, any
    // other kind at its second. Not added to the owner until started.
    Zengamen(Main& oya, rt::Stage& stage, const std::string& domain, int appID, const std::string& vNo, int kind);
    ~Zengamen() override;

    void set_alpha(double alpha = 0.6);
    void _start();
    // The page part's report of a good page, and of a failed one.
    void _complete();
    void _error();
    // Closes the ad (close button, time-out or the ad manager).
    void call_zengamen_stop(int code);
    void _close_btn(rt::Event& press);
    void _chudan();
    void _onActive();
    void _remove();

    std::shared_ptr<AdZengamen> adZengamen;
    OwnerCalls ownerCalls;

    int getStat() const { return stat; }
    bool timeoutPending() const { return timerFlg == 1; }
    int getDisplayWidth() const { return displayWidth; }
    int getDisplayHeight() const { return displaynHeight; }

private:
    void cancelTimeout();
    void onTimeout();
    void forgetCloseButton();
    rt::MovieClip& child(const char* name) const;

    Main& oya;
    int stat = STAT_NONE;
    std::shared_ptr<rt::Timer> timer;
    int timerFlg = 0;
    int displayWidth = 640;
    int displaynHeight = 1120;
};
