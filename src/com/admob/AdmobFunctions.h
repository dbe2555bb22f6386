/*
 * Holds the texts by which the ad bridge addresses its native side, as compile-time constants with
 * no state or logic of their own. A changed spelling still compiles, so a mismatch with the
 * extension shows up only when the call is made.
 */
#pragma once
// The call names the ad-network extension answers to.

class AdmobFunctions {
public:
    static constexpr const char* ADMOB_VIDEO_START = "startVideoWithUnitId";
    static constexpr const char* ADMOB_VIDEO_LOAD = "loadVideoWithUnitId";
    static constexpr const char* ADMOB_VIDEO_ISREADY = "isReadyVideo";
    static constexpr const char* ADMOB_VIDEO_SHOW = "showVideo";
    static constexpr const char* ADMOB_INTERSTITIAL_START = "startInterstitialWithUnitId";
    static constexpr const char* ADMOB_INTERSTITIAL_LOAD = "loadInterstitial";
    static constexpr const char* ADMOB_INTERSTITIAL_ISREADY = "isReadyInterstitialWithUnitId";
    static constexpr const char* ADMOB_INTERSTITIAL_SHOW = "showInterstitialWithUnitId";
    static constexpr const char* ADMOB_BANNER_START = "startBannerWithUnitId";
    static constexpr const char* ADMOB_BANNER_SETALIGN = "setBannerAlignWithOffset";
    static constexpr const char* ADMOB_BANNER_SHOW = "showBannerWithUnitId";
    static constexpr const char* ADMOB_BANNER_HIDE = "hideBannerWithUnitId";
    static constexpr const char* ADMOB_BANNER_ISREADY = "isReadyBannerWithUnitId";
    static constexpr const char* ADMOB_BANNER_REMOVE = "removeBannerWithUnitId";
    // Ends in a capital "AD", unlike the bridge's method hasAd(), so the call name can't be taken
    // from the method name.
    static constexpr const char* HAS_AD = "hasAD";
};
