/*
 * Coordinates the game's advertising: banners, interstitials and rewarded videos through
 * AdmobAdvert, web-ad slots built by AdSlotFactory, and the game's own full-screen ads. Unit ids,
 * switches and interstitial counters are static and so outlast a manager, while slots, clips and
 * retry counts belong to the instance. Results from the ad library come back through listeners
 * wrapped by whileAlive, and a failed banner or video load is started again from there. The own
 * ads exclude one another: starting one stops the others, and the _ad...All methods suspend,
 * resume or stop the kept slots together.
 */
#include "system/AdManager.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/Main.h"
#include "ads/Appjisha.h"
#include "ads/Zengamen.h"
#include "com/admob/AdmobAdvert.h"
#include "com/admob/AdmobPrivateConst.h"
#include "com/umeng/UMeng.h"
#include "common/AdAppJisha.h"
#include "common/AdZengamen.h"
#include "common/GameSettings.h"
#include "core/Convert.h"
#include "core/Value.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "display/Stage.h"
#include "lib/InterAdMC.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardsPlus.h"
#include "player/Player.h"
#include "storage/SharedObject.h"
#include "system/AD_NG.h"
#include "system/Ad.h"
#include "system/AdSlotFactory.h"
#include "tweetiOS/TweetANEiOS.h"

std::string AdManager::bannerUnitId;
std::string AdManager::intersUnitId;
std::string AdManager::intersUnitIdL2;
std::string AdManager::videoUnitId;
std::string AdManager::videoUnitIdL2;
// The _server pair holds the values a countdown starts again from; the other pair holds the
// running countdowns that interCountStep changes.
int AdManager::show_inter_count_step1_server = 6;
int AdManager::show_inter_count_step2_server = 3;
int AdManager::show_inter_count_step1 = 6;
int AdManager::show_inter_count_step2 = 3;
bool AdManager::getUmengParam = false;
bool AdManager::inersitialAdSwitch = true;
bool AdManager::nativeAdSwitch = false;

namespace {

// The platform is read from the manufacturer text. Where neither name is found, showIntersitial
// and loadIntersitial do nothing.
bool onIOS() { return rt::Capabilities::manufacturer().find("iOS") != std::string::npos; }
bool onAndroid() { return rt::Capabilities::manufacturer().find("Android") != std::string::npos; }

// An online parameter that is set: neither missing ("null") nor empty.
bool isSet(const std::string& value) { return !value.empty() && value != "null"; }

// A count parameter as a whole number, or nothing when it is no number at all.
std::optional<int> countOf(const std::string& value) {
    // Fractions are dropped toward zero, so "7.9" counts as 7.
    double d = rt::stringToNumber(value);
    if (!std::isfinite(d)) return std::nullopt;
    return int(std::trunc(d));
}

void debug(const std::string& line) { GameSettings::debug("AdManager: " + line); }

}  // namespace

// These values survive the manager, so a fresh start has to reset them by hand. Clearing
// getUmengParam matters most: while it is true, initUmengParam returns at once and a new manager
// would keep the old counts.
void AdManager::resetClassValues() {
    bannerUnitId.clear();
    intersUnitId.clear();
    intersUnitIdL2.clear();
    videoUnitId.clear();
    videoUnitIdL2.clear();
    show_inter_count_step1_server = 6;
    show_inter_count_step2_server = 3;
    show_inter_count_step1 = 6;
    show_inter_count_step2 = 3;
    getUmengParam = false;
    inersitialAdSwitch = true;
    nativeAdSwitch = false;
}

AdManager::AdManager(Main* main, std::string domain, int appID, std::string appPrefix, std::string vNo)
    : main(main),
      domain(std::move(domain)),
      appID(appID),
      appPrefix(std::move(appPrefix)),
      vNo(std::move(vNo)),
      self_(std::make_shared<AdManager*>(this)) {
    // Uses the member, since the parameter of the same name has already been moved from. The order
    // of the calls below matters too: initAdsId chooses the unit that initReward starts loading.
    adNG = std::make_shared<AD_NG>(this->domain, main);
    readAirVer();
    initAdsId();
    initReward();
    initHtml();
    initHtmlInter();
    initUmengParam();
}

AdManager::~AdManager() {
    *self_ = nullptr;
    // The own ads hang on the application clip and call back here: they go with the manager.
    std::shared_ptr<rt::DisplayObject> own[] = {interAdMC, jishaZengamen, jishaWall};
    // The self pointer is cleared before this loop, so a callback set off by removing a clip finds
    // no manager. The local array keeps each clip alive during its removal.
    for (auto& clip : own)
        if (clip && clip->parent()) clip->parent()->removeChild(clip.get());
}

// Wraps a call so that it may be handed to a listener that outlives this manager. The weak pointer
// fails once self_ is gone, and the inner pointer is null from the start of the destructor, so in
// both cases the call is dropped.
AdManager::Callback AdManager::whileAlive(std::function<void(AdManager&)> f) {
    std::weak_ptr<AdManager*> self = self_;
    return [self, f = std::move(f)] {
        if (auto s = self.lock(); s && *s) f(**s);
    };
}

// The version is the last path segment of the descriptor's namespace: an ending of "/33.1" gives
// 33. An empty namespace or a segment that is no number gives 0.
void AdManager::readAirVer() {
    const std::string& ns = rt::NativeApplication::instance().descriptor().namespaceUri();
    std::size_t slash = ns.rfind('/');
    double version = rt::stringToNumber(slash == std::string::npos ? ns : ns.substr(slash + 1));
    airVer = std::isfinite(version) && !ns.empty() ? int(std::trunc(version)) : 0;
}

void AdManager::initAdsId() {
    bannerUnitId = GameSettings::text("admob.bannerUnitId", "banner-unit");
    intersUnitId = GameSettings::text("admob.intersUnitId", "interstitial-unit-1");
    intersUnitIdL2 = GameSettings::text("admob.intersUnitIdL2", "interstitial-unit-2");
    videoUnitId = GameSettings::text("admob.videoUnitId", "video-unit-1");
    videoUnitIdL2 = GameSettings::text("admob.videoUnitIdL2", "video-unit-2");
    // Rewarded video starts with the first unit; onVideoLoadFailed alternates between the two.
    currentRewardId = videoUnitId;
}

void AdManager::initUmengParam() {
    // The flag is set only by a valid count. If just the switches arrived, a later call reads the
    // parameters again.
    if (getUmengParam) return;
    std::string step1 = UMeng::stringParams("ads_inter_count_step1");
    std::string step2 = UMeng::stringParams("ads_inter_count_step2");
    std::string interSwitch = UMeng::stringParams("inersitialAdSwitch");
    std::string nativeSwitch = UMeng::stringParams("nativeAdSwitch");
    std::string moreGames = UMeng::stringParams("getmoregames");

    // A count that is no number would stop that group's interstitials for good: keep the default.
    if (isSet(step1)) {
        if (auto n = countOf(step1)) {
            // Both values change together, so a new count applies to the countdown under way as
            // well. "8" sets both to 8; "abc" leaves both as they were.
            show_inter_count_step1 = show_inter_count_step1_server = *n;
            getUmengParam = true;
        } else debug("ads_inter_count_step1 is no number: " + step1);
    }
    if (isSet(step2)) {
        if (auto n = countOf(step2)) {
            show_inter_count_step2 = show_inter_count_step2_server = *n;
            getUmengParam = true;
        } else debug("ads_inter_count_step2 is no number: " + step2);
    }
    // Any set value other than "on" switches interstitials off; a missing one keeps the current
    // state.
    if (isSet(interSwitch)) inersitialAdSwitch = interSwitch == "on";
    if (isSet(nativeSwitch)) {
        nativeAdSwitch = nativeSwitch == "on";
        // This runs while the ad manager is being built, before the own interstitial exists.
        if (!nativeAdSwitch && interAdMC) {
            interAdMC->setHouchiOn(false);
            interAdMC->setChudanFukkiOn(false);
        }
    }
    if (isSet(moreGames)) {
        tips_count = countOf(moreGames).value_or(0);
        // Tips show when nothing was stored before or when the online count has grown: with 3
        // stored, 5 shows them and 3 does not.
        rt::Value stored = rt::SharedObject::getLocal("quarno_tips")->data().get("tip");
        showTips = stored.isNullish() ? true : tips_count > stored.toInt();
    }
}

// Records the current count as seen, so tips stay away until initUmengParam reads a larger one.
void AdManager::saveTips() {
    showTips = false;
    auto so = rt::SharedObject::getLocal("quarno_tips");
    so->data().set("tip", tips_count);
    so->flush();
}

// Banner.

void AdManager::initBanner(Callback callback) {
    // The listeners are set on the library's class, not on this object, hence the whileAlive
    // wrapping. Each call replaces them, so a retry can go through here again.
    AdmobAdvert::setBannerDidLoadListener(whileAlive([](AdManager& m) { m.onBannerLoaded(); }));
    AdmobAdvert::setBannerLoadFailListener(whileAlive([](AdManager& m) { m.onBannerFailed(); }));
    AdmobAdvert::startBannerWithUnitId(bannerUnitId);
    bannerListener = std::move(callback);
    AdmobAdvert::setBannerAlignWithOffset(
        AdmobPrivateConst::AdmobBannerAlignBottom | AdmobPrivateConst::AdmobBannerAlignHorizontalCenter, 0, 0);
}

void AdManager::onBannerLoaded() {
    if (!bannerListener) return;
    // Called through a copy, because the callback may itself call initBanner and replace
    // bannerListener while it is running.
    Callback call = bannerListener;
    call();
}

// Each failure uses up one retry. With 2 left, the first two failures restart the banner with the
// same listener; the third only refills the count, and the next failure opens a new round.
void AdManager::onBannerFailed() {
    if (bannerRetryCount > 0) {
        initBanner(bannerListener);
        bannerRetryCount--;
    } else {
        bannerRetryCount = AdRetryCountMax;
    }
}

void AdManager::showBanner() {
    // A banner that is not ready is skipped without starting a load, unlike the interstitial
    // checks below.
    if (AdmobAdvert::isReadyBannerWithUnitId(bannerUnitId)) AdmobAdvert::showBannerWithUnitId(bannerUnitId);
}

void AdManager::hideBanner() { AdmobAdvert::hideBannerWithUnitId(bannerUnitId); }

// Interstitials.

void AdManager::initIntersitial() {
    initIntersitialL1();
    // The second unit is prepared only on iOS, the one platform where showIntersitial falls back
    // to it.
    if (onIOS()) initIntersitialL2();
}

void AdManager::initIntersitialL1() { AdmobAdvert::startInterstitialWithUnitId(intersUnitId); }

void AdManager::initIntersitialL2() { AdmobAdvert::startInterstitialWithUnitId(intersUnitIdL2); }

// Asking has a side effect: when the unit is not ready, a load is started for a later attempt, and
// this call still answers false.
bool AdManager::isIntersitialReadyL1() {
    if (AdmobAdvert::isReadyInterstitialWithUnitId(intersUnitId)) return true;
    initIntersitialL1();
    return false;
}

bool AdManager::isIntersitialReadyL2() {
    if (AdmobAdvert::isReadyInterstitialWithUnitId(intersUnitIdL2)) return true;
    initIntersitialL2();
    return false;
}

void AdManager::loadIntersitial() {
    if (onAndroid()) initIntersitialL1();
    else if (onIOS()) {
        // Replaces the unit that was shown last, as recorded by showIntersitial. Android uses the
        // first unit only and needs no record.
        if (currentIntersitialId == intersUnitId) initIntersitialL1();
        else initIntersitialL2();
    }
}

// Tries the first unit, then on iOS the second. A false result means nothing was shown and onClose
// was not registered, so the caller must carry on by itself.
bool AdManager::showIntersitial(Callback onClose) {
    if (!inersitialAdSwitch) return false;
    bool ios = onIOS();
    if (!ios && !onAndroid()) return false;
    if (isIntersitialReadyL1()) {
        AdmobAdvert::setInterstitialCloseListener(std::move(onClose));
        if (main && main->soundMaster) main->soundMaster->chudanBGM();
        VideoRewardsPlus::Shell& s = VideoRewardsPlus::shell();
        // The clip's two settings are put aside in the shared shell and switched off while the ad
        // covers the game; _videoEnd puts them back from there.
        if (interAdMC) {
            *s.chudanFukkiOn = interAdMC->getChudanFukkiOn();
            *s.houchiOn = interAdMC->getHouchiOn();
            interAdMC->setChudanFukkiOn(false);
            interAdMC->setHouchiOn(false);
        }
        AdmobAdvert::showInterstitialWithUnitId(intersUnitId);
        if (ios) currentIntersitialId = intersUnitId;
        return true;
    }
    if (ios && isIntersitialReadyL2()) {
        AdmobAdvert::setInterstitialCloseListener(std::move(onClose));
        _videoStart();
        AdmobAdvert::showInterstitialWithUnitId(intersUnitIdL2);
        currentIntersitialId = intersUnitIdL2;
        return true;
    }
    return false;
}

// Clears the screen for a covering ad. The wall is only stopped, but the jishaZengamen clip is
// taken off its parent and released, so _start_jishaZengamen does nothing until useJishaZengamen
// makes a new one.
void AdManager::_videoStart() {
    if (interAdMC && interAdMC->ad) interAdMC->ad->_chudan();
    if (_is_disp_jishaZengamen()) _stop_jishaZengamen();
    if (_is_disp_jishaWall()) _stop_jishaWall();
    if (jishaZengamen) {
        if (_is_disp_jishaZengamen()) jishaZengamen->call_zengamen_stop(0);
        if (auto* parent = jishaZengamen->parent()) parent->removeChild(jishaZengamen.get());
        jishaZengamen.reset();
    }
}

// Runs when the interstitial started by interCountStep closes, before the caller's own afterClose.
void AdManager::_videoEnd() {
    VideoRewardsPlus::Shell& s = VideoRewardsPlus::shell();
    if (s._active) s._active(main);
    if (interAdMC) {
        interAdMC->setChudanFukkiOn(*s.chudanFukkiOn);
        interAdMC->setHouchiOn(*s.houchiOn);
    }
}

// Stages below 5 share one countdown and the rest share the other. From 6, five calls bring the
// counter down to 1 and the sixth tries to show an ad; from 3 it is the third call. The result
// tells whether an ad was shown, and afterClose runs only in that case.
bool AdManager::interCountStep(int selectStageNo, Callback afterClose) {
    bool first = selectStageNo < 5;
    int& counter = first ? show_inter_count_step1 : show_inter_count_step2;
    if (counter != 1) {
        counter--;
        return false;
    }
    // The next interstitial is requested last, after the game has been restored and the caller has
    // continued. If the manager is gone by then, afterClose is dropped too.
    bool shown = showIntersitial(whileAlive([afterClose = std::move(afterClose)](AdManager& m) {
        m._videoEnd();
        if (afterClose) afterClose();
        m.loadIntersitial();
    }));
    // The countdown restarts only after an ad was really shown. Otherwise the counter stays at 1
    // and the next call tries again.
    if (shown) counter = first ? show_inter_count_step1_server : show_inter_count_step2_server;
    return shown;
}

// Rewarded video.

void AdManager::initReward() {
    AdmobAdvert::setVideoLoadFailListener(whileAlive([](AdManager& m) { m.onVideoLoadFailed(); }));
    AdmobAdvert::startVideoWithUnitId(currentRewardId);
    loadReward();
}

void AdManager::loadReward() { AdmobAdvert::loadVideoWithUnitId(currentRewardId); }

void AdManager::onVideoLoadFailed() {
    if (rewardRetryCount > 0) {
        // The unit is switched before initReward, which starts and loads whatever currentRewardId
        // names.
        currentRewardId = currentRewardId == videoUnitId ? videoUnitIdL2 : videoUnitId;
        initReward();
        rewardRetryCount--;
    } else {
        // Gives up for this failure; the refilled count serves the next round, which isVideoReady
        // can begin.
        rewardRetryCount = AdRetryCountMax;
    }
}

void AdManager::showReward() { AdmobAdvert::showVideo(); }

// As with interstitials, a negative answer also starts a new load.
bool AdManager::isVideoReady() {
    if (AdmobAdvert::isReadyVideo()) return true;
    initReward();
    return false;
}

// Own-ad side: web-ad slots.

AdSlotFactory AdManager::factory() {
    // Built anew for each use, so it takes the current airVer and reload_sec. It dereferences
    // main, which therefore must not be null when a slot is made.
    return AdSlotFactory(*main, *this, AdSlotFactory::Site{domain, appID, appPrefix, vNo, airVer, reload_sec});
}

// Shares ownership of the slot with the caller and puts it within reach of the _ad...All loops.
std::shared_ptr<Ad> AdManager::keep(std::shared_ptr<Ad> slot) {
    adArr.push_back(slot);
    return slot;
}

std::shared_ptr<Ad> AdManager::addFotter() { return keep(factory().addFotter()); }

std::shared_ptr<Ad> AdManager::addHeader() { return keep(factory().addHeader()); }

// Passes the tag text that the constructor prepared through initHtml.
std::shared_ptr<Ad> AdManager::addRectangle(int width) { return keep(factory().addRectangle(width, url_html)); }

std::shared_ptr<Ad> AdManager::addInFeed(int allWidth, int iconWidth, const std::string& bgcolor,
                                         const std::string& textcolor) {
    return keep(factory().addInFeed(allWidth, iconWidth, bgcolor, textcolor));
}

std::shared_ptr<Ad> AdManager::addNativeWide(int width, const std::string& bgcolor, const std::string& textcolor) {
    return keep(factory().addNativeWide(width, bgcolor, textcolor));
}

std::shared_ptr<Ad> AdManager::addIcon(int width, const std::string& bgcolor) {
    return keep(factory().addIcon(width, bgcolor));
}

void AdManager::_adChudanAll() {
    // Iterates over a copy: _chudan dispatches an event, and a listener that adds a slot would
    // otherwise invalidate the loop. The two methods below copy for the same reason.
    auto slots = adArr;
    for (auto& ad : slots) ad->_chudan();
}

void AdManager::_adActiveAll() {
    auto slots = adArr;
    for (auto& ad : slots) ad->_onActive();
}

void AdManager::_adStopAll() {
    auto slots = adArr;
    for (auto& ad : slots) ad->_stop();
}

// Own ads.

namespace {

// Prefers the stage the application clip is on and falls back to the current player's. With
// neither, it throws instead of building a clip without a stage.
rt::Stage& displayStage(Main& main) {
    if (rt::Stage* s = main.stage()) return *s;
    if (rt::Player* player = rt::Player::current()) return player->stage();
    throw std::logic_error("the own ads need a display stage");
}

}  // namespace

void AdManager::useJishaZengamen(double alpha) {
    jishaZengamen = rt::make<Zengamen>(*main, displayStage(*main), domain, appID, vNo, 1);
    jishaZengamen->set_alpha(alpha);
}

void AdManager::useJishaWall(std::shared_ptr<rt::BitmapData> background, std::shared_ptr<rt::BitmapData> closeButton,
                             std::shared_ptr<rt::BitmapData> title) {
    jishaWall = rt::make<Appjisha>(*main, displayStage(*main), domain, appID, vNo, 1, std::move(background),
                                   std::move(closeButton), std::move(title));
}

void AdManager::useInterAdMC() {
    interAdMC = rt::make<InterAdMC>(*main, *this, factory().rectangleUrl(600), 60, true, url_html_inter);
}

// Turns true once Ad::onComplete has accepted a load from a slot of this manager.
bool AdManager::sinsaCheck() const { return checkOKFlg == 1; }

bool AdManager::_is_disp_interAdMC() const { return interAdMC && interAdMC->dispFlg == 1; }

// Counts as displayed only when the clip, its inner ad and that ad's start flag are all there, so
// it may be asked before any clip exists.
bool AdManager::_is_disp_jishaZengamen() const {
    return jishaZengamen && jishaZengamen->adZengamen && jishaZengamen->adZengamen->StartFlg == 1;
}

bool AdManager::_is_disp_jishaWall() const {
    return jishaWall && jishaWall->adZengamen && jishaWall->adZengamen->StartFlg == 1;
}

bool AdManager::_is_disp_clickReword() const { return false; }

void AdManager::_start_clickReword() {}

void AdManager::_stop_clickReword() {}

bool AdManager::_start_interAdMC() {
    if (!interAdMC) return false;
    bool shown = interAdMC->_start();
    // The other own ads are stopped only after the clip has really appeared; a refused start
    // leaves them as they are.
    if (shown) {
        _stop_jishaWall();
        _stop_jishaZengamen();
        _stop_clickReword();
    }
    return shown;
}

void AdManager::_stop_interAdMC() {
    if (_is_disp_interAdMC()) interAdMC->_stop();
}

void AdManager::_start_jishaZengamen() {
    if (!jishaZengamen) return;
    zengamenCnt++;
    _stop_interAdMC();
    _stop_jishaWall();
    _stop_clickReword();
    _adChudanAll();
}

void AdManager::_stop_jishaZengamen() {
    if (_is_disp_jishaZengamen()) jishaZengamen->call_zengamen_stop(0);
}

void AdManager::_start_jishaWall() {
    if (!jishaWall) return;
    jishaWall->_start();
    _stop_interAdMC();
    _stop_jishaZengamen();
    _stop_clickReword();
    // Slots suspended here come back through _onActive, for instance by way of _adActiveAll.
    _adChudanAll();
}

void AdManager::_stop_jishaWall() {
    if (_is_disp_jishaWall()) jishaWall->call_stop(0);
}

// Video-ad web tags.

std::string AdManager::videoAdTag(const std::string& unitId) const {
    // Android gets no tag, so both HTML texts stay empty there and no advertising id is asked for.
    if (onAndroid()) return "";
    auto share = std::make_shared<TweetANEiOS>();
    AdSlotFactory::VideoAdSettings settings{GameSettings::text("videoAd.scriptAddress", "https://127.0.0.1"),
                                            GameSettings::text("videoAd.sign", ""),
                                            GameSettings::text("videoAd.appid", "")};
    return AdSlotFactory::videoAdHtml(settings, unitId, share->get_adid());
}

void AdManager::initHtml() { url_html = videoAdTag(GameSettings::text("videoAd.bannerUnitId", "")); }

// Must run before useInterAdMC, which hands this text to the clip; the constructor sees to that.
void AdManager::initHtmlInter() { url_html_inter = videoAdTag(GameSettings::text("videoAd.interUnitId", "")); }
