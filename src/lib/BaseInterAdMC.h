#pragma once
// The logic of the own interstitial: a clip covering the screen with one of two web-ad slots
// and a close button, for a scene change (enough changes or seconds since the last), after a
// spell without touches (idle display, which pauses the background tune) and on a resume.
//
// Every display waits for the ad manager's review check (sinsaCheck), which passes only after
// some web-ad slot has completed a page load; no slot loads in this build, so the clip never
// shows. Its switches, counts and idle count still run.
//
// The clip puts itself on the application clip when first entered (rt::make runs that), and
// stays there, invisible, for the run.
#include <memory>
#include <string>

#include "display/MovieClip.h"

class Ad;
class AdManager;
class Main;

class BaseInterAdMC : public rt::MovieClip {
public:
    // Reload interval of the clip's own slots; the interval given to the constructor is not read.
    static constexpr int SLOT_RELOAD_SEC = 3600;

    // `className` is the linked symbol's class (the drawn clip over this logic).
    BaseInterAdMC(const std::string& className, Main& main, AdManager& adManager, const std::string& url,
                  int reload_sec, bool use_html, const std::string& url_html);
    ~BaseInterAdMC() override;

    // Kept for _ini only: a later call changes no slot.
    void setHtml(const std::string& text);

    // Makes and places the two slots on the placeholder and starts the counts.
    void _ini(rt::MovieClip& placeholder, rt::MovieClip& closeButton);

    // Scene-change display switch; off also resets the change count and stamps lastCMTime.
    void setSceneChangeOn(bool on);
    bool getSceneChangeOn() const { return sceneChangeOn; }
    // Idle display switch; off also zeroes the idle count and stops listening for touches.
    void setHouchiOn(bool on);
    bool getHouchiOn() const { return houchiOn; }
    // Resume display switch (read by the application's resume).
    void setChudanFukkiOn(bool on) { chudanFukkiOn = on; }
    bool getChudanFukkiOn() const { return chudanFukkiOn; }

    void setSceneChangeDispCnt(int count) { kirikaeCntMax = count; }
    void setSceneChangeDispSec(int seconds) { dispSec = seconds; }
    // Seconds without a touch before the idle display, counted in frames at the present fps.
    void setHouchiDispSec(int seconds);
    // Change count, idle count and lastCMTime start again.
    void clear();

    // Reloads the older slot once enough frames have been counted since the last reload.
    void ad_reload();

    // The close button: an idle display resumes the background tune first.
    void _tap();

    // Ordinary display; true when the clip is shown (or already was).
    virtual bool _start();
    // Idle display; true when the clip is shown (or already was).
    virtual bool _start_houchi();
    // Hides the clip if it is shown.
    void _stop();
    void _stop_and_ad_active();
    bool is_ad_conmplete() const;
    // One more scene change counted.
    void interAdCntAdd() { ++kirikaeCntNow; }

    Main& main;
    std::shared_ptr<Ad> ad1, ad2;
    // The slot shown, or last chosen.
    std::shared_ptr<Ad> ad;
    // 1 while the clip is shown.
    int dispFlg = 0;
    // Wall-clock seconds of the last display, reset or switch-off (the scene controller
    // stamps it too).
    int lastCMTime = 0;
    // Seconds between scene-change displays; <= 0 turns the time rule off.
    int dispSec = 30;
    // Scene changes since the last display, and the count that calls for one (<= 0: off).
    int kirikaeCntNow = 5;
    int kirikaeCntMax = 5;

    // Read-only views of the counts, for the runner and the tests.
    int houtiDispValue() const { return houtiDisp; }
    int houchiCountNow() const { return houchiFPSCntNow; }
    int houchiCountMax() const { return houchiFPSCntMax; }
    int adChangeCountNow() const { return adChangeCntNow; }
    int adChangeCountMax() const { return adChangeCntMax; }
    bool useHtml() const { return use_html; }

protected:
    // Moves the clip to the application clip once it is held (first frame script).
    void attachToMain();

private:
    std::shared_ptr<Ad> chooseSlot();
    void stopOtherOwnAds();
    void registerCloseButton();
    void onTouch();
    void onFrame();
    void listenForTouches(bool on);

    rt::MovieClip* ad_dummyddd = nullptr;
    rt::MovieClip* close_btn_dd = nullptr;
    std::string url;
    int houtiDisp = 0;
    AdManager& adManager;
    bool sceneChangeOn = true;
    bool houchiOn = true;
    bool chudanFukkiOn = true;
    int houchiFPSCntNow = 0;
    int houchiFPSCntMax = 0;
    int adChangeCntNow = 0;
    int adChangeCntMax = 1440;
    std::string url_html;
    bool use_html;
    bool attached_ = false;
};
