/*
 * Gives names to the numbers and JSON keys exchanged with the ad-network extension, so the values
 * are a contract with the native side and can't be renumbered here alone.
 */
#pragma once
// What the ad-network extension's status texts hold: their key names, the status codes
// carried under "what", and the banner alignment bits (combined by OR).

class AdmobPrivateConst {
public:
    static constexpr const char* KEY_WHAT = "what";
    static constexpr const char* KEY_PARAMST = "params";
    static constexpr const char* KEY_REWARD_NAMET = "name";
    static constexpr const char* KEY_REWARD_TYPET = "typeId";
    static constexpr const char* KEY_REWARD_VALUET = "value";

    // The codes run from 0 to 16 without a gap, one for each of the seventeen listener slots of
    // AdmobAdvert.
    static constexpr int AdmobInterstitialClose = 0;
    static constexpr int AdmobInterstitialShow = 1;
    static constexpr int AdmobInterstitialShowFail = 2;
    static constexpr int AdmobInterstitialDidLoad = 3;
    static constexpr int AdmobInterstitialLoadFail = 4;
    static constexpr int AdmobInterstitialClick = 5;
    static constexpr int AdmobVideoClose = 6;
    static constexpr int AdmobVideoCilck = 7;
    static constexpr int AdmobVideoShow = 8;
    static constexpr int AdmobVideoDidLoad = 9;
    static constexpr int AdmobVideoLoadFail = 10;
    static constexpr int AdmobVideoRewardSuccess = 11;
    static constexpr int AdmobVideoRewardFail = 12;
    static constexpr int AdmobBannerDidShow = 13;
    static constexpr int AdmobBannerClose = 14;
    static constexpr int AdmobBannerDidLoad = 15;
    static constexpr int AdmobBannerLoadFail = 16;

    // Each value is a single bit, so a horizontal and a vertical choice fit in one int: bottom
    // centre is 32 | 2 = 34, top left is 8 | 1 = 9.
    static constexpr int AdmobBannerAlignLeft = 1;
    static constexpr int AdmobBannerAlignHorizontalCenter = 2;
    static constexpr int AdmobBannerAlignRight = 4;
    static constexpr int AdmobBannerAlignTop = 8;
    static constexpr int AdmobBannerAlignVerticalCenter = 16;
    static constexpr int AdmobBannerAlignBottom = 32;
};
