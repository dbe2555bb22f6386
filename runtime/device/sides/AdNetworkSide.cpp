/*
 * Plays an ad network: calls by name start, load and show a banner, interstitials and a video, and
 * outcomes go back as numbered statuses through report. Settings decide whether a load succeeds,
 * and switching one on later completes a load that was started. A full-screen show reports its
 * opening at once and leaves its close to afterShow, which waits through the presenter or a Timer,
 * or not at all. Such a show uses up its load, so the next one needs a fresh load.
 */
#include "device/sides/AdNetworkSide.h"

#include <algorithm>

#include "core/Convert.h"
#include "player/Player.h"
#include "player/Timer.h"

namespace rt {

namespace {

// The status codes of the ad network's extension.
enum Status {
    InterstitialClose = 0,
    InterstitialShow = 1,
    InterstitialShowFail = 2,
    InterstitialDidLoad = 3,
    InterstitialLoadFail = 4,
    VideoClose = 6,
    VideoShow = 8,
    VideoDidLoad = 9,
    VideoLoadFail = 10,
    VideoRewardSuccess = 11,
    VideoRewardFail = 12,
    BannerDidShow = 13,
    BannerDidLoad = 15,
    BannerLoadFail = 16,
};

// One presenter serves all sides. Until setPresenter is called it is an empty function, which
// tests false in afterShow.
AdNetworkSide::Presenter& presenter() {
    static AdNetworkSide::Presenter p;
    return p;
}

// The match is exact, so "TRUE" or "2" counts as off.
bool truth(const std::string& value) { return value == "true" || value == "1" || value == "on" || value == "yes"; }

// A missing argument reads as empty text instead of indexing past the end.
std::string textArg(const std::vector<Value>& args, std::size_t i) {
    return i < args.size() ? args[i].toString() : std::string();
}

}  // namespace

void AdNetworkSide::setPresenter(Presenter p) { presenter() = std::move(p); }

AdNetworkSide::AdNetworkSide() = default;

AdNetworkSide::~AdNetworkSide() {
    *alive_ = false;
    // The timers' listeners capture this, so they are removed before the side goes. Callbacks held
    // by a presenter are stopped by alive_ instead.
    for (auto& t : pending_) {
        t->removeEventListenersOf(this);
        t->stop();
    }
}

// For example, report(13) posts code "status" with level {"what":13}.
void AdNetworkSide::report(int what) { postStatus("status", "{\"what\":" + std::to_string(what) + "}"); }

Value AdNetworkSide::call(const std::string& fn, const std::vector<Value>& args) {
    std::string unit = textArg(args, 0);
    if (fn == "startBannerWithUnitId") startBanner(unit);
    else if (fn == "setBannerAlignWithOffset") {
        bannerAlign_ = args.empty() ? 0 : args[0].toInt();
        bannerX_ = args.size() > 1 ? args[1].toNumber() : 0;
        bannerY_ = args.size() > 2 ? args[2].toNumber() : 0;
    } else if (fn == "showBannerWithUnitId") {
        // Only the change from hidden to shown is reported; a repeated show, another unit id or an
        // unloaded banner is ignored without a status.
        if (bannerLoaded_ && unit == bannerId_ && !bannerShown_) {
            bannerShown_ = true;
            report(BannerDidShow);
        }
    } else if (fn == "hideBannerWithUnitId") {
        if (unit == bannerId_) bannerShown_ = false;
    } else if (fn == "isReadyBannerWithUnitId") return Value(bannerLoaded_ && unit == bannerId_);
    else if (fn == "removeBannerWithUnitId") {
        // With bannerStarted_ cleared, a later bannerReady no longer loads or reports the removed
        // banner.
        if (unit == bannerId_) bannerStarted_ = bannerLoaded_ = bannerShown_ = false;
    } else if (fn == "startInterstitialWithUnitId") startInterstitial(unit);
    else if (fn == "isReadyInterstitialWithUnitId") {
        auto it = interstitials_.find(unit);
        return Value(it != interstitials_.end() && it->second.loaded);
    } else if (fn == "showInterstitialWithUnitId") showInterstitial(unit);
    else if (fn == "startVideoWithUnitId") {
        // Nothing is loaded or reported yet: that comes with loadVideoWithUnitId, or when
        // videoReady is next set to true.
        videoId_ = unit;
        videoStarted_ = true;
        videoLoaded_ = false;
    } else if (fn == "loadVideoWithUnitId") {
        // Loading a different unit also counts as starting it, so no separate start call is
        // needed.
        if (unit != videoId_) {
            videoId_ = unit;
            videoStarted_ = true;
        }
        loadVideo();
    } else if (fn == "isReadyVideo") return Value(videoLoaded_ && !videoShowing_);
    else if (fn == "showVideo") showVideo();
    else if (fn == "hasAD") return Value(hasAd_);
    // Unknown function names end here too, with an undefined result and no status.
    return Value();
}

void AdNetworkSide::startBanner(const std::string& id) {
    bannerId_ = id;
    bannerStarted_ = true;
    bannerShown_ = false;  // a new banner waits for its show call
    bannerLoaded_ = bannerReady_;
    report(bannerLoaded_ ? BannerDidLoad : BannerLoadFail);
}

AdNetworkSide::Unit& AdNetworkSide::interstitial(const std::string& id) {
    auto it = interstitials_.find(id);
    if (it != interstitials_.end()) return it->second;
    Unit& u = interstitials_[id];
    // The size is read after the insert, so the first id gets 1 and the second 2. Units are never
    // erased, so these numbers stay fixed.
    u.order = int(interstitials_.size());
    return u;
}

bool AdNetworkSide::interstitialReady(const Unit& unit) const {
    // An entry for the unit's order beats the general setting: with interstitialReady true and
    // interstitial2Ready false, the second unit fails while the first and third load.
    auto it = interstitialReadyByOrder_.find(unit.order);
    return it != interstitialReadyByOrder_.end() ? it->second : interstitialReady_;
}

void AdNetworkSide::startInterstitial(const std::string& id) {
    Unit& u = interstitial(id);
    u.started = true;
    u.loaded = interstitialReady(u);
    report(u.loaded ? InterstitialDidLoad : InterstitialLoadFail);
}

void AdNetworkSide::showInterstitial(const std::string& id) {
    auto it = interstitials_.find(id);
    // Looked up with find, so showing an id that was never started fails without using up an order
    // number.
    if (it == interstitials_.end() || !it->second.loaded) return report(InterstitialShowFail);
    it->second.loaded = false;  // an interstitial is shown once; the next needs a new load
    report(InterstitialShow);
    afterShow("Interstitial", [this] { report(InterstitialClose); });
}

void AdNetworkSide::loadVideo() {
    videoLoaded_ = videoReady_;
    report(videoLoaded_ ? VideoDidLoad : VideoLoadFail);
}

void AdNetworkSide::showVideo() {
    // A show while a video is already up is ignored without a status, since the running one still
    // sends its own close.
    if (!videoLoaded_ || videoShowing_) {
        // Nothing to show: it ends at once, so the game never waits for a close that cannot come.
        if (!videoShowing_) report(VideoClose);
        return;
    }
    videoLoaded_ = false;
    videoShowing_ = true;
    report(VideoShow);
    afterShow("Rewarded video", [this] {
        // Cleared before the reports, so the side is ready for another video by then. videoReward_
        // is read here, at the end, so a change made while the ad was up still counts.
        videoShowing_ = false;
        report(videoReward_ ? VideoRewardSuccess : VideoRewardFail);
        report(VideoClose);
    });
}

void AdNetworkSide::afterShow(const std::string& label, std::function<void()> then) {
    std::weak_ptr<bool> alive = alive_;
    auto guarded = [alive, then = std::move(then)] {
        // A presenter may call back after the side is destroyed. The lock then fails and the step,
        // which uses this, is not run.
        if (auto a = alive.lock(); a && *a) then();
    };
    if (presenter()) return presenter()(label, showMs_, guarded);
    // With no time to wait or no current player, the end is reported within the show call itself.
    if (showMs_ <= 0 || !Player::current()) return guarded();
    auto timer = std::make_shared<Timer>(showMs_, 1);
    Timer* raw = timer.get();
    // The listener captures a raw pointer, as a shared one stored in the timer's own listener
    // would keep the timer alive through itself.
    timer->addEventListener(Timer::TIMER_COMPLETE, this, [this, raw, guarded](Event&) {
        std::erase_if(pending_, [raw](auto& t) { return t.get() == raw; });
        guarded();
    });
    // This list keeps the timer alive until it completes, and lets the destructor find it.
    pending_.push_back(timer);
    timer->start();
}

void AdNetworkSide::setSetting(const std::string& key, const std::string& value) {
    bool on = truth(value);
    if (key == "bannerReady") {
        bannerReady_ = on;
        // Switching off drops and hides the banner without a status; bannerStarted_ stays, so
        // switching on again reports a new load.
        if (!on) bannerLoaded_ = bannerShown_ = false;
        else if (bannerStarted_ && !bannerLoaded_) {
            bannerLoaded_ = true;
            report(BannerDidLoad);
        }
    } else if (key == "interstitialReady" || key == "interstitial1Ready" || key == "interstitial2Ready") {
        if (key == "interstitialReady") interstitialReady_ = on;
        else interstitialReadyByOrder_[key == "interstitial1Ready" ? 1 : 2] = on;
        // Every unit is judged again through interstitialReady, so a unit with its own setting
        // ignores a change of the general one. A unit already shown is still started, so switching
        // on loads it anew.
        for (auto& [id, u] : interstitials_) {
            bool ready = interstitialReady(u);
            if (!ready) u.loaded = false;
            else if (u.started && !u.loaded) {
                u.loaded = true;
                report(InterstitialDidLoad);
            }
        }
    } else if (key == "videoReady") {
        videoReady_ = on;
        if (!on) videoLoaded_ = false;
        else if (videoStarted_ && !videoLoaded_ && !videoShowing_) {
            videoLoaded_ = true;
            report(VideoDidLoad);
        }
    } else if (key == "hasAd") hasAd_ = on;
    else if (key == "videoReward") videoReward_ = on;
    else if (key == "showMs") {
        double ms = stringToNumber(value);
        // NaN is not equal to itself, so a value that converts to NaN keeps the former time; -5
        // becomes 0, which means no wait.
        if (ms == ms) showMs_ = std::max(0.0, ms);
    }
}

}  // namespace rt
