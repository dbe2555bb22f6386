#pragma once
// Stand-in for the ad network's native side ("com.admob.ane"): one banner, interstitial
// units by unit id and one rewarded video, each loading well or not as its setting says
// (every setting "true" unless steered):
//
//   bannerReady, interstitialReady, videoReady   whether loads succeed; setting one true
//                                                 also completes a load that was started
//   interstitial1Ready, interstitial2Ready       the same for the first and second unit id
//                                                 started, over interstitialReady
//   hasAd                                         the answer to "hasAD"
//   videoReward                                   false: a shown video ends without reward
//   showMs                                        how long a full-screen ad stays (2000)
//
// Showing a full-screen ad reports its show at once and its end (reward, then close) after
// showMs; the desktop sets a presenter that covers the window with a labelled placeholder
// for that long and calls back when it is gone. Statuses are JSON levels {"what":N}.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/ExtensionSide.h"

namespace rt {

class Timer;

class AdNetworkSide : public ExtensionSide {
public:
    static constexpr const char* ID = "com.admob.ane";

    // Shows `label` over the window for `ms`, then calls `done` on the main thread.
    using Presenter = std::function<void(const std::string& label, double ms, std::function<void()> done)>;
    static void setPresenter(Presenter presenter);

    AdNetworkSide();
    ~AdNetworkSide() override;

    Value call(const std::string& fn, const std::vector<Value>& args) override;
    void setSetting(const std::string& key, const std::string& value) override;

    // What the side holds, for the runner's checks and the tests.
    bool bannerShown() const { return bannerShown_; }
    int bannerAlign() const { return bannerAlign_; }
    bool videoShowing() const { return videoShowing_; }

private:
    struct Unit {
        int order = 0;  // 1 for the first unit id started, 2 for the second, ...
        bool started = false;
        bool loaded = false;
    };

    void report(int what);
    bool interstitialReady(const Unit& unit) const;
    Unit& interstitial(const std::string& id);
    void startBanner(const std::string& id);
    void startInterstitial(const std::string& id);
    void showInterstitial(const std::string& id);
    void loadVideo();
    void showVideo();
    // Runs `then` after showMs, through the presenter when there is one.
    void afterShow(const std::string& label, std::function<void()> then);

    bool bannerReady_ = true, interstitialReady_ = true, videoReady_ = true, hasAd_ = true, videoReward_ = true;
    std::map<int, bool> interstitialReadyByOrder_;
    double showMs_ = 2000;

    std::string bannerId_;
    bool bannerStarted_ = false, bannerLoaded_ = false, bannerShown_ = false;
    int bannerAlign_ = 0;
    double bannerX_ = 0, bannerY_ = 0;

    std::map<std::string, Unit> interstitials_;

    std::string videoId_;
    bool videoStarted_ = false, videoLoaded_ = false, videoShowing_ = false;

    std::vector<std::shared_ptr<Timer>> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
