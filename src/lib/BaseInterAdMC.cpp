/*
 * Shows a full-screen ad clip, either on request or after a stretch of frames without touches, and
 * keeps two ad slots so that a loaded one can be at hand. _ini() has to run before any start,
 * since it makes both slots and stores the placeholder and close button. From then on onFrame()
 * drives the idle count and the slot refresh, while dispFlg tells whether the ad is up and
 * houtiDisp whether the idle path put it up. A start stops the other ads, and a tap on the close
 * button stops this one and makes the others active again.
 */
#include "lib/BaseInterAdMC.h"

#include <cmath>
#include <stdexcept>

#include "app/Main.h"
#include "display/Stage.h"
#include "events/MouseEvent.h"
#include "lib/SoundMaster.h"
#include "player/Player.h"
#include "system/Ad.h"
#include "common/GameSettings.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"

namespace {

// Whole seconds of the player's wall clock, or 0 when no player is running.
int wallSeconds() {
    rt::Player* player = rt::Player::current();
    return player ? int(std::floor(player->clock().wallMs() / 1000)) : 0;
}

// The application clip may not be on a stage yet, so the player's stage is the second choice; with
// neither, the slots cannot be built and this throws.
rt::Stage& displayStage(Main& main) {
    if (rt::Stage* s = main.stage()) return *s;
    if (rt::Player* player = rt::Player::current()) return player->stage();
    throw std::logic_error("the own interstitial needs a display stage");
}

}  // namespace

BaseInterAdMC::BaseInterAdMC(const std::string& className, Main& main, AdManager& adManager, const std::string& url,
                             int, bool use_html, const std::string& url_html)
    : rt::MovieClip(className), main(main), url(url), adManager(adManager), url_html(url_html), use_html(use_html) {
    // Hidden until one of the start methods shows it.
    setVisible(false);
    stop();
}

BaseInterAdMC::~BaseInterAdMC() {
    // The application object may already be on its way out when the ad manager lets go.
    if (Main::getInstance() == &main) main.removeEventListenersOf(this);
    if (close_btn_dd && main.myClickManager && Main::getInstance() == &main)
        main.myClickManager->removeEventListener(*close_btn_dd);
}

void BaseInterAdMC::setHtml(const std::string& text) {
    url_html = text;
    use_html = true;
}

// Only the addresses of both clips are kept, so they must live as long as this object uses them.
// Both slots get the same page, size and position.
void BaseInterAdMC::_ini(rt::MovieClip& placeholder, rt::MovieClip& closeButton) {
    ad_dummyddd = &placeholder;
    close_btn_dd = &closeButton;

    rt::Stage& stage = displayStage(main);
    int w = int(placeholder.width()), h = int(placeholder.height());
    ad1 = std::make_shared<Ad>(main, stage, adManager, url, SLOT_RELOAD_SEC, w, h);
    ad1->shurui = 1;
    ad2 = std::make_shared<Ad>(main, stage, adManager, url, SLOT_RELOAD_SEC, w, h);
    if (use_html) {
        ad1->setHtml(url_html);
        ad2->setHtml(url_html);
    }
    ad1->_set_position(placeholder);
    ad2->_set_position(placeholder);
    ad2->shurui = 1;

    ad = ad1;
    lastCMTime = wallSeconds();
    kirikaeCntNow = 0;

    adChangeCntNow = 0;
    // Counted in frames: at 30 frames a second the first refresh has to wait for more than 1800 of
    // them.
    adChangeCntMax = 60 * main.fps;

    listenForTouches(true);
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event&) { onFrame(); });
}

void BaseInterAdMC::attachToMain() {
    if (attached_) return;
    attached_ = true;
    if (parent() != &main) main.addChild(self());
}

void BaseInterAdMC::setSceneChangeOn(bool on) {
    sceneChangeOn = on;
    if (!on) {
        kirikaeCntNow = 0;
        lastCMTime = wallSeconds();
    }
}

void BaseInterAdMC::setHouchiOn(bool on) {
    houchiOn = on;
    // Listeners are removed before they are added, so switching on twice in a row leaves one set.
    listenForTouches(false);
    if (on)
        listenForTouches(true);
    else
        houchiFPSCntNow = 0;
}

void BaseInterAdMC::setHouchiDispSec(int seconds) {
    lastCMTime = wallSeconds();
    // Converted with the frame rate of this moment. A result of 0 turns the idle display off, as
    // onFrame() tests for it.
    houchiFPSCntMax = seconds * main.fps;
}

void BaseInterAdMC::clear() {
    kirikaeCntNow = 0;
    lastCMTime = wallSeconds();
    houchiFPSCntNow = 0;
}

// Refreshes the slot with the older time stamp, leaving the newer one alone; equal stamps pick the
// first slot. After a refresh the wait grows from 60 to 90 seconds' worth of frames.
void BaseInterAdMC::ad_reload() {
    if (adChangeCntNow <= adChangeCntMax) return;
    const std::shared_ptr<Ad>& older = ad1->timeStamp > ad2->timeStamp ? ad2 : ad1;
    older->_reload();
    adChangeCntNow = 0;
    adChangeCntMax = 90 * main.fps;
}

void BaseInterAdMC::_tap() {
    // houtiDisp must be read before the stop, which sets it to 0. Music is resumed only after an
    // idle display, because a requested one does not pause it.
    if (houtiDisp == 1 && main.soundMaster) main.soundMaster->rePlayBGM();
    _stop_and_ad_active();
}

// True means the ad is up, including when it already was; false means the ad manager's check
// refused and nothing changed.
bool BaseInterAdMC::_start() {
    if (!adManager.sinsaCheck()) {
        GameSettings::debug("インタースティシャル表示しません");
        return false;
    }
    clear();
    houtiDisp = 0;
    if (dispFlg == 1) {
        stopOtherOwnAds();
        return true;
    }
    std::shared_ptr<Ad> chosen = chooseSlot();
    stopOtherOwnAds();
    dispFlg = 1;
    setVisible(true);
    chosen->_start(ad_dummyddd);
    attached_ = true;
    main.addChild(self());  // on top of the application clip's children
    registerCloseButton();
    return true;
}

// Differs from _start() in marking the display as idle and pausing the music when it newly
// appears.
bool BaseInterAdMC::_start_houchi() {
    if (!adManager.sinsaCheck()) return false;
    clear();
    if (dispFlg == 1) {
        stopOtherOwnAds();
        houtiDisp = 1;
        return true;
    }
    std::shared_ptr<Ad> chosen = chooseSlot();
    registerCloseButton();
    stopOtherOwnAds();
    setVisible(true);
    chosen->_start(ad_dummyddd);
    attached_ = true;
    main.addChild(self());
    dispFlg = 1;
    houtiDisp = 1;
    if (main.soundMaster) main.soundMaster->chudanBGM();
    return true;
}

void BaseInterAdMC::_stop() {
    // Leaves the counters alone when no ad is up, so a stray stop does not restart the idle time.
    if (dispFlg != 1) return;
    setVisible(false);
    if (ad) ad->_stop();
    dispFlg = 0;
    houtiDisp = 0;
    lastCMTime = wallSeconds();
    kirikaeCntNow = 0;
    houchiFPSCntNow = 0;
}

void BaseInterAdMC::_stop_and_ad_active() {
    _stop();
    // Counterpart of the _adChudanAll() call made at each start; a bare _stop() does not make the
    // other ads active again.
    adManager._adActiveAll();
}

bool BaseInterAdMC::is_ad_conmplete() const { return ad && ad->is_conmplete(); }

// With both slots complete the newer time stamp wins, and with one complete that one is taken.
// With neither, the second slot is taken and told to reload, so the ad may come up before its page
// is complete.
std::shared_ptr<Ad> BaseInterAdMC::chooseSlot() {
    bool done1 = ad1->is_conmplete(), done2 = ad2->is_conmplete();
    if (done1 && done2)
        ad = ad1->timeStamp > ad2->timeStamp ? ad1 : ad2;
    else
        ad = done1 ? ad1 : ad2;
    if (!done1 && !done2) ad->_reload();
    return ad;
}

void BaseInterAdMC::stopOtherOwnAds() {
    adManager._stop_clickReword();
    adManager._stop_jishaWall();
    adManager._stop_jishaZengamen();
    adManager._adChudanAll();
}

void BaseInterAdMC::registerCloseButton() {
    if (!close_btn_dd || !main.myClickManager) return;
    // Every new display registers again, so the old handler goes first and one tap runs _tap()
    // once.
    main.myClickManager->removeEventListener(*close_btn_dd);
    main.myClickManager->addEventListener(*close_btn_dd, [this](rt::MouseEvent&) { _tap(); });
}

void BaseInterAdMC::onTouch() { houchiFPSCntNow = 0; }

void BaseInterAdMC::listenForTouches(bool on) {
    if (!on) {
        main.removeEventListener(rt::MouseEvent::MOUSE_DOWN, this);
        main.removeEventListener(rt::MouseEvent::MOUSE_MOVE, this);
        return;
    }
    main.addEventListener(rt::MouseEvent::MOUSE_DOWN, this, [this](rt::Event&) { onTouch(); });
    main.addEventListener(rt::MouseEvent::MOUSE_MOVE, this, [this](rt::Event&) { onTouch(); });
}

// The idle count: frames at whatever rate runs, so the idle time follows the frame rate.
void BaseInterAdMC::onFrame() {
    // Both counts stand still while the game is interrupted or the ad is up.
    if (main.chudanFlg == 1 || dispFlg == 1) return;
    // Runs even with the idle display off, whereas the idle count needs a limit, the switch and
    // the ad manager's consent.
    ++adChangeCntNow;
    if (houchiFPSCntMax == 0 || !houchiOn || !adManager.sinsaCheck()) return;
    ++houchiFPSCntNow;
    // Offers a refresh three seconds before the idle ad is due, giving the page time to load. At
    // 30 frames a second and a limit of 60 seconds this is frame 1710 of 1800. Limits of three
    // seconds or less never meet the equality, as the count is already at least 1.
    if (houchiFPSCntNow + 3 * main.fps == houchiFPSCntMax) ad_reload();
    if (houchiFPSCntNow >= houchiFPSCntMax) {
        // The count is left at its limit here, so the ad is tried again each frame and appears
        // once the other display is gone, unless a touch resets the count first.
        if (adManager._is_disp_clickReword()) return;
        if (_start_houchi()) houchiFPSCntNow = 0;
    }
}
