#pragma once
// The one place through which the game plays a rewarded video. The caller passes a callback
// to playAd; it is called with true each time the ad network reports the reward earned. Around
// the video the background tune is paused and the own interstitial's idle and resume displays
// are switched off; afterwards the app is handed back to the shell's resume through the four
// handshake flags, so that a video that suspends the app and one that does not both end in
// exactly one orderly resume.
//
// The handshake flags and the resume belong to the app shell (MainShori). The shell binds
// them with bindShell at start-up; until it does, the flags live here and no resume runs, so
// the ad side also works alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Main;
class VideoRewardID;

class VideoRewardsPlus {
public:
    using RewardCallback = std::function<void(bool)>;
    using Callback = std::function<void()>;

    // The shell's half of the video and interstitial handshake.
    struct Shell {
        bool* isPlayingVideo;
        bool* fukkiVideo;
        bool* chudanFukkiOn;
        bool* houchiOn;
        std::function<void(Main*)> _active;  // MainShori._active
    };
    static Shell& shell();
    static void bindShell(Shell shell);
    // Back to the flags kept here, at their launch values, and no resume (tests).
    static void unbindShell();

    static constexpr int PriorityVungleNum = 1;
    static constexpr int PriorityMaioNum = 2;
    static constexpr int PriorityNendNum = 3;
    static constexpr int VIDEO_LENGTH = 3;

    static VideoRewardsPlus* getInstance();
    static void resetInstance();  // tests

    // Keeps the application object, builds the video-key loader (its first request goes out
    // at once) and gives isCreated, which is false: no video network of its own is made.
    bool create();
    bool isCreated() const;

    // Starts a rewarded video: false, changing nothing, while one plays, in test mode or when
    // the ad manager has none ready (it then starts loading one).
    bool playAd(RewardCallback callback);
    bool isAdAvailable() const;
    bool inPlayingVideo() const;
    void addEventListenerPlayable(Callback f);
    void addEventListenerStarted(Callback f);
    void removeAllEventListener();

    // The lottery among the three other networks; nothing reaches it, as nothing offers them.
    bool allAdPlayCheck(RewardCallback callback);
    std::vector<int> randGet();
    void randSet();
    std::vector<int> normalRandGet();

    bool isTestMode = false;
    Main* main = nullptr;
    std::shared_ptr<VideoRewardID> videoNG;

    int priority_vungle_per = -1;
    int priority_maio_per = -1;
    int priority_nend_per = -1;
    bool isVungleCreated = false;
    bool isMaioCreated = false;
    bool isNendCreated = false;
    std::vector<int> isPlayPriority;

    // The bridge's video listeners set by playAd.
    void VideoCloseCallback();
    void VideoShowCallback();
    void VideoReward();
    void VideoRewardFailed();
    void VideoLoadFail();

private:
    void setUpltvListener();
    void onAdFinished();
    bool tryNetwork(int network);
    int shareOf(int network) const;
    void shuffle(std::vector<int>& pool);

    bool calledActive = false;
    RewardCallback onAdViewedFunction;
    Callback onAdCanceledFunction;
    Callback onAdPlayableFunction;
    Callback onAdStartedFunction;

    static VideoRewardsPlus* instance;
};
