/*
 * Plays one rewarded video at a time and puts the game back in order around it. playAd checks that
 * a video can run, pauses the tune, parks and switches off two interstitial settings, then hands
 * over to the ad manager. The ad bridge answers later through static listeners that look up the
 * current instance: a reward reaches the stored callback, a close runs onAdFinished. State shared
 * with the app shell is reached through the four pointers in shell(), so a bound shell and the
 * local flags are handled alike. The lottery functions at the end work on their own pool of
 * network numbers.
 */
#include "lib/VideoRewardsPlus.h"

#include <utility>

#include "app/Main.h"
#include "com/admob/AdmobAdvert.h"
#include "common/GameSettings.h"
#include "common/MyUtil.h"
#include "device/Capabilities.h"
#include "lib/InterAdMC.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardID.h"
#include "system/AdManager.h"
#include "system/MySqlLite.h"

VideoRewardsPlus* VideoRewardsPlus::instance = nullptr;

namespace {

// The handshake flags while no shell is bound, at their launch values.
struct OwnFlags {
    bool isPlayingVideo = false;
    bool fukkiVideo = false;
    bool chudanFukkiOn = true;
    bool houchiOn = true;
};
OwnFlags ownFlags;

VideoRewardsPlus::Shell ownShell() {
    // Resetting on each call lets unbindShell also wipe what an earlier binding period left here.
    // The pointers aim at a static object, so they stay valid for the whole run; the empty _active
    // is tested before it is called.
    ownFlags = OwnFlags{};
    return {&ownFlags.isPlayingVideo, &ownFlags.fukkiVideo, &ownFlags.chudanFukkiOn, &ownFlags.houchiOn, {}};
}

bool onIOS() { return rt::Capabilities::manufacturer().find("iOS") != std::string::npos; }

void debug(const std::string& line) { GameSettings::debug("VideoRewardsPlus: " + line); }

}  // namespace

VideoRewardsPlus::Shell& VideoRewardsPlus::shell() {
    static Shell s = ownShell();
    return s;
}

// The pointers are kept, not the flags behind them: all four must be non-null, since they are read
// without a test, and their targets must outlive the binding.
void VideoRewardsPlus::bindShell(Shell s) { shell() = std::move(s); }

void VideoRewardsPlus::unbindShell() { shell() = ownShell(); }

VideoRewardsPlus* VideoRewardsPlus::getInstance() {
    if (!instance) instance = new VideoRewardsPlus();
    return instance;
}

void VideoRewardsPlus::resetInstance() {
    delete instance;
    // The bridge listeners test this pointer, so it must not keep the address of the deleted
    // object.
    instance = nullptr;
}

bool VideoRewardsPlus::create() {
    main = Main::getInstance();
    if (main) videoNG = std::make_shared<VideoRewardID>(this, main);
    return isCreated();
}

bool VideoRewardsPlus::isCreated() const { return isVungleCreated || isMaioCreated || isNendCreated; }

bool VideoRewardsPlus::isAdAvailable() const { return false; }

bool VideoRewardsPlus::inPlayingVideo() const { return *shell().isPlayingVideo; }

void VideoRewardsPlus::addEventListenerPlayable(Callback f) { onAdPlayableFunction = std::move(f); }

void VideoRewardsPlus::addEventListenerStarted(Callback f) { onAdStartedFunction = std::move(f); }

void VideoRewardsPlus::removeAllEventListener() {
    onAdViewedFunction = nullptr;
    onAdCanceledFunction = nullptr;
    onAdPlayableFunction = nullptr;
    onAdStartedFunction = nullptr;
}

bool VideoRewardsPlus::playAd(RewardCallback callback) {
    Shell& s = shell();
    if (*s.isPlayingVideo) {
        debug("a video is playing already");
        return false;
    }
    if (isTestMode) {
        debug("test mode: no video");
        return false;
    }
    Main* app = main ? main : Main::getInstance();
    AdManager* ads = app ? app->adManager.get() : nullptr;
    if (!ads || !ads->isVideoReady()) return false;

    if (app->soundMaster) app->soundMaster->chudanBGM();
    // The clip's settings are parked in the handshake flags before both are switched off. A clip
    // at true and false stands at false and false during the video and gets true and false back
    // from onAdFinished; read after the switch-off, they would be lost.
    InterAdMC* clip = ads->interAdMC.get();
    if (clip) {
        *s.chudanFukkiOn = clip->getChudanFukkiOn();
        *s.houchiOn = clip->getHouchiOn();
    }
    *s.isPlayingVideo = true;
    calledActive = false;
    if (clip) {
        clip->setChudanFukkiOn(false);
        clip->setHouchiOn(false);
    }
    // Stored, like the listeners, before showReward, so that an event raised during that call
    // already finds its receiver.
    onAdViewedFunction = std::move(callback);
    setUpltvListener();
    ads->showReward();
    return true;
}

void VideoRewardsPlus::setUpltvListener() {
    // Through the current instance, so a listener left on the bridge never reaches a dropped one.
    AdmobAdvert::setVideoCloseListener([] {
        if (instance) instance->VideoCloseCallback();
    });
    AdmobAdvert::setVideoShowListener([] {
        if (instance) instance->VideoShowCallback();
    });
    AdmobAdvert::setVideoRewardSuccessListener([] {
        if (instance) instance->VideoReward();
    });
    AdmobAdvert::setVideoRewardFailListener([] {
        if (instance) instance->VideoRewardFailed();
    });
}

void VideoRewardsPlus::VideoCloseCallback() {
    // The flags are settled first, so the finished video no longer counts as playing when the next
    // one is requested.
    onAdFinished();
    Main* app = main ? main : Main::getInstance();
    if (app && app->adManager) app->adManager->initReward();
}

void VideoRewardsPlus::VideoShowCallback() { debug("video shown"); }

void VideoRewardsPlus::VideoReward() {
    if (!onAdViewedFunction) return;
    // A playAd inside the callback overwrites the member; running a copy keeps the closure alive
    // until it returns.
    RewardCallback call = onAdViewedFunction;  // the callback may play the next video
    call(true);
}

void VideoRewardsPlus::VideoRewardFailed() { debug("the network reports no reward"); }

void VideoRewardsPlus::VideoLoadFail() { debug("video load failed"); }

void VideoRewardsPlus::onAdFinished() {
    // Both flags change before the application object is looked up, so a close without one still
    // ends the playing state and does not block the next playAd.
    Shell& s = shell();
    *s.fukkiVideo = true;
    *s.isPlayingVideo = false;
    Main* app = main ? main : Main::getInstance();
    if (!app) return;
    if (app->so) debug("video closed; last suspend " + app->so->data.get("lastAppData").toString());

    if (onIOS()) {
        // With chudanFlg at 0 no resume is on its way, so it is called from here, and calledActive
        // limits that to once per video. Otherwise fukkiVideo stays true for the shell's own
        // resume.
        if (app->chudanFlg == 0 && !calledActive) {
            calledActive = true;
            if (s._active) s._active(app);
        }
        return;
    }
    AdManager* ads = app->adManager.get();
    if (app->chudanFlg == 0) {
        *s.fukkiVideo = false;
        if (ads && ads->interAdMC) {
            ads->interAdMC->setChudanFukkiOn(*s.chudanFukkiOn);
            ads->interAdMC->setHouchiOn(*s.houchiOn);
        }
        // The video paused the tune, and no resume follows a video that did not suspend the
        // app here: bring the tune back, as iOS does through the resume.
        if (app->soundMaster) app->soundMaster->rePlayBGM();
    }
    if (ads) ads->_adActiveAll();
}

bool VideoRewardsPlus::tryNetwork(int) { return false; }

int VideoRewardsPlus::shareOf(int network) const {
    switch (network) {
        case PriorityVungleNum: return priority_vungle_per;
        case PriorityMaioNum: return priority_maio_per;
        case PriorityNendNum: return priority_nend_per;
        default: return -1;
    }
}

void VideoRewardsPlus::shuffle(std::vector<int>& pool) {
    // An empty pool would make last -1 and hand an upside-down range to the random call.
    if (pool.empty()) return;
    int last = int(pool.size()) - 1;
    for (int i = 0; i <= last; ++i) std::swap(pool[std::size_t(i)], pool[std::size_t(MyUtil::xGetRandom(0, last))]);
}

bool VideoRewardsPlus::allAdPlayCheck(RewardCallback callback) {
    for (int network : randGet())
        if (tryNetwork(network)) {
            // The callback is moved only on success, and the loop ends right there, so a failed
            // network leaves it whole for the next one.
            onAdViewedFunction = std::move(callback);
            return true;
        }
    return false;
}

void VideoRewardsPlus::randSet() {
    // Tickets are drawn without putting them back, and a changed share counts only from the next
    // refill. Shares of 50, 30 and 20 give 10, 6 and 4 tickets, so over 20 draws each network
    // comes first exactly in proportion. A share below 5, including -1, gives none.
    if (!isPlayPriority.empty()) return;
    for (int network : {PriorityVungleNum, PriorityMaioNum, PriorityNendNum})
        for (int i = 0; i < shareOf(network) / 5; ++i) isPlayPriority.push_back(network);
    shuffle(isPlayPriority);
}

std::vector<int> VideoRewardsPlus::normalRandGet() {
    std::vector<int> order;
    for (int network : {PriorityVungleNum, PriorityMaioNum, PriorityNendNum})
        if (shareOf(network) == 0) order.push_back(network);
    shuffle(order);
    return order;
}

std::vector<int> VideoRewardsPlus::randGet() {
    randSet();
    // No tickets at all: the order is then made from the networks whose share is exactly 0.
    if (isPlayPriority.empty()) return normalRandGet();
    int first = isPlayPriority.back();
    isPlayPriority.pop_back();
    std::vector<int> others;
    for (int network : {PriorityVungleNum, PriorityMaioNum, PriorityNendNum})
        if (network != first) others.push_back(network);
    std::vector<int> order{first};
    // Three networks less the first leave exactly two. The larger positive share goes next: 30
    // against 20 puts the 30 first. Equal shares, or none above 0, are shuffled instead, and a
    // negative share is left out in each case.
    int a = others[0], b = others[1];
    if (shareOf(a) > shareOf(b) && shareOf(a) > 0) {
        order.push_back(a);
        if (shareOf(b) >= 0) order.push_back(b);
    } else if (shareOf(b) > shareOf(a) && shareOf(b) > 0) {
        order.push_back(b);
        if (shareOf(a) >= 0) order.push_back(a);
    } else {
        std::vector<int> rest;
        for (int n : {a, b})
            if (shareOf(n) >= 0) rest.push_back(n);
        shuffle(rest);
        order.insert(order.end(), rest.begin(), rest.end());
    }
    return order;
}
