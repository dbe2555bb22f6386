#pragma once
// The game's whole side of the ad-network extension ("com.admob.ane"): one bridge object,
// made on first use and kept for the run. Each static call sends one named call; the
// extension reports back by status events whose level is JSON with an integer "what", which
// selects one of seventeen listener slots.
//
// A platform without the extension (no native side registered) gets a bridge without a
// handle: every call then ends in its default (nothing sent, queries false), as does a call
// the native side fails, so the game runs on without ads.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "events/EventDispatcher.h"

namespace rt {
class ExtensionContext;
class StatusEvent;
}  // namespace rt

class AdmobAdvert : public rt::EventDispatcher {
public:
    using Listener = std::function<void()>;

    static constexpr const char* EXTENSION_ID = "com.admob.ane";

    static AdmobAdvert& getInstance();
    // Drops the bridge, so the next use makes a new one (tests; a new platform).
    static void resetInstance();

    // Rewarded video.
    static void startVideoWithUnitId(const std::string& unitId);
    static void loadVideoWithUnitId(const std::string& unitId);
    static bool isReadyVideo();
    static void showVideo();

    // Interstitials.
    static void startInterstitialWithUnitId(const std::string& unitId);
    static void loadInterstitial();  // sends nothing: nothing asks for it
    static bool isReadyInterstitialWithUnitId(const std::string& unitId);
    static void showInterstitialWithUnitId(const std::string& unitId);

    // Banner.
    static void startBannerWithUnitId(const std::string& unitId);
    static void setBannerAlignWithOffset(int align, double x, double y);
    static void showBannerWithUnitId(const std::string& unitId);
    static void hideBannerWithUnitId(const std::string& unitId);
    static bool isReadyBannerWithUnitId(const std::string& unitId);
    static void removeBannerWithUnitId(const std::string& unitId);

    static bool hasAd();

    // One setter per listener slot; an empty function silences that status.
    static void setInterstitialCloseListener(Listener f);
    static void setInterstitialShowListener(Listener f);
    static void setInterstitialShowFailListener(Listener f);
    static void setInterstitialDidLoadListener(Listener f);
    static void setInterstitialLoadFailListener(Listener f);
    static void setInterstitialClickListener(Listener f);
    static void setVideoCloseListener(Listener f);
    static void setVideoClickListener(Listener f);
    static void setVideoShowListener(Listener f);
    static void setVideoDidLoadListener(Listener f);
    static void setVideoLoadFailListener(Listener f);
    static void setVideoRewardSuccessListener(Listener f);
    static void setVideoRewardFailListener(Listener f);
    static void setBannerDidShowListener(Listener f);
    static void setBannerCloseListener(Listener f);
    static void setBannerDidLoadListener(Listener f);
    static void setBannerLoadFailListener(Listener f);

    // The handler of the extension's status events: the listener of the slot that "what"
    // names is called; a level that is no JSON, has no integer "what" or names no slot calls
    // nothing.
    void nativeCallBack(const rt::StatusEvent& event);

    // A registry of functions by key that nothing in the game uses: with singleInstance the
    // key is `name`, otherwise the next number of the ticker. Nothing comes back for an
    // empty function, though it is stored all the same.
    static std::optional<std::string> functionToString(const std::string& name, Listener function,
                                                       bool singleInstance);
    static std::map<std::string, Listener> sFunctionMap;
    static int sFunctionTicker;

    AdmobAdvert();
    ~AdmobAdvert() override;
    std::string traceClassName() const override { return "AdmobAdvert"; }

    std::shared_ptr<rt::ExtensionContext> extContext;

    Listener interstitialCloseListener;
    Listener interstitialShowListener;
    Listener interstitialShowFailListener;
    Listener interstitialDidLoadListener;
    Listener interstitialLoadFailListener;
    Listener interstitialClickListener;
    Listener videoCloseListener;
    Listener videoClickListener;
    Listener videoShowListener;
    Listener videoDidLoadListener;
    Listener videoLoadFailListener;
    Listener videoRewardSuccessListener;
    Listener videoRewardFailListener;
    Listener bannerDidShowListener;
    Listener bannerCloseListener;
    Listener bannerDidLoadListener;
    Listener bannerLoadFailListener;

private:
    static std::shared_ptr<AdmobAdvert> instance;

    // Sends one call; undefined when there is no handle or the native side failed.
    static rt::Value send(const char* fn, const std::vector<rt::Value>& args = {});
    // The slot a status code selects, or null.
    Listener* slotFor(int what);
};
