#pragma once
// The one object through which the game uses ads, built by the application object before its
// other managers and kept as Main::adManager for the run.
//
// The ad network's side: the banner, the two interstitial units with their online switch, the
// countdown counters that pace the interstitial after clears and retries, the two
// rewarded-video units with their retries, the online parameters and the more-games badge.
// The own-ad side: the web-ad slot factories and their list, the own full-screen ad, app wall
// and interstitial clip, the review check and the two video-ad web tags.
//
// The unit ids, the service host's scheme and the video-ad tag's host, ids and key are
// settings (GameSettings).
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Main;
class Ad;
class AD_NG;
class InterAdMC;
class Zengamen;
class Appjisha;
class AdSlotFactory;

namespace rt {
class BitmapData;
}

class AdManager {
public:
    using Callback = std::function<void()>;

    // The ad network's unit ids, from the settings by initAdsId.
    static std::string bannerUnitId;
    static std::string intersUnitId;
    static std::string intersUnitIdL2;  // iOS only
    static std::string videoUnitId;
    static std::string videoUnitIdL2;

    // Interstitial pacing: the counters for select-order numbers 0 to 4 and 5 on, and the
    // values they start again from; the online parameters may replace both together.
    static int show_inter_count_step1_server;
    static int show_inter_count_step2_server;
    static int show_inter_count_step1;
    static int show_inter_count_step2;
    static bool getUmengParam;
    static bool inersitialAdSwitch;
    static bool nativeAdSwitch;
    // The class-wide values back at their launch values (tests).
    static void resetClassValues();

    static constexpr int AdRetryCountMax = 3;

    AdManager(Main* main, std::string domain, int appID, std::string appPrefix, std::string vNo);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    void initAdsId();
    void initUmengParam();
    void saveTips();

    // Banner: started at the bottom centre; `callback` runs when it has loaded.
    void initBanner(Callback callback);
    void showBanner();
    void hideBanner();

    // Interstitials.
    void initIntersitial();
    void initIntersitialL1();
    void initIntersitialL2();
    bool isIntersitialReadyL1();
    bool isIntersitialReadyL2();
    // True when an interstitial now shows; `onClose` runs when the player closes it.
    bool showIntersitial(Callback onClose);
    void loadIntersitial();
    void _videoStart();
    void _videoEnd();

    // The pacing rule the clear popup and the retry buttons apply to the counter of the
    // selected stage: at exactly 1 an interstitial is asked for and, when one shows, the
    // counter starts again from its start value (at 1 it stays when none shows); at any other
    // value the counter goes down by one. True when an interstitial now shows; it then runs
    // `_videoEnd`, `afterClose` and `loadIntersitial` when the player closes it.
    bool interCountStep(int selectStageNo, Callback afterClose);

    // Rewarded video.
    void initReward();
    void loadReward();
    void showReward();
    bool isVideoReady();

    // Own-ad side: web-ad slots, each registered in adArr.
    std::shared_ptr<Ad> addFotter();
    std::shared_ptr<Ad> addHeader();
    std::shared_ptr<Ad> addRectangle(int width = 600);
    std::shared_ptr<Ad> addInFeed(int allWidth = 420, int iconWidth = 100, const std::string& bgcolor = "FFFFFF",
                                  const std::string& textcolor = "000000");
    std::shared_ptr<Ad> addNativeWide(int width = 150, const std::string& bgcolor = "000000",
                                      const std::string& textcolor = "FFFFFF");
    std::shared_ptr<Ad> addIcon(int width = 100, const std::string& bgcolor = "000000");
    void _adChudanAll();
    void _adActiveAll();
    void _adStopAll();

    // Own ads.
    void useJishaZengamen(double alpha = 0.6);
    void useJishaWall(std::shared_ptr<rt::BitmapData> background, std::shared_ptr<rt::BitmapData> closeButton,
                      std::shared_ptr<rt::BitmapData> title);
    void useInterAdMC();
    bool sinsaCheck() const;
    bool _is_disp_interAdMC() const;
    bool _is_disp_jishaZengamen() const;
    bool _is_disp_jishaWall() const;
    bool _is_disp_clickReword() const;
    void _start_clickReword();
    void _stop_clickReword();
    bool _start_interAdMC();
    void _stop_interAdMC();
    void _start_jishaZengamen();
    void _stop_jishaZengamen();
    void _start_jishaWall();
    void _stop_jishaWall();
    void initHtml();
    void initHtmlInter();

    // Given at construction.
    Main* main;
    std::string domain;
    int appID;
    std::string appPrefix;
    std::string vNo;

    int airVer = 0;
    bool showTips = false;
    int tips_count = 0;
    int reload_sec = 60;

    // Own-ad state, open to the slots.
    std::shared_ptr<AD_NG> adNG;
    std::vector<std::shared_ptr<Ad>> adArr;
    int checkOKFlg = 0;
    std::string ad_id;
    int zengamenCnt = 0;
    std::shared_ptr<InterAdMC> interAdMC;
    std::shared_ptr<Zengamen> jishaZengamen;
    std::shared_ptr<Appjisha> jishaWall;
    std::string url_html;
    std::string url_html_inter;

    // Which rewarded-video unit is loading, and the interstitial unit shown last on iOS.
    std::string currentRewardId;
    std::string currentIntersitialId;
    int bannerRetryCount = AdRetryCountMax;
    int rewardRetryCount = AdRetryCountMax;

private:
    void readAirVer();
    void onBannerLoaded();
    void onBannerFailed();
    void onVideoLoadFailed();
    // The video-ad web tag for a unit; "" on Android.
    std::string videoAdTag(const std::string& unitId) const;
    AdSlotFactory factory();
    std::shared_ptr<Ad> keep(std::shared_ptr<Ad> slot);
    // Runs `f` only while this ad manager lives (the bridge keeps its listeners for the run).
    Callback whileAlive(std::function<void(AdManager&)> f);

    Callback bannerListener;
    std::shared_ptr<AdManager*> self_;
};
