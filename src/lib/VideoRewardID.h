#pragma once
// Asks the service host once per run for the per-network video keys
// ("/api_v1/get_reword.php?app_id=..&xram=.."). The first attempt starts on construction; an
// attempt that times out (10 s), fails or brings a reply that is no URL-encoded pairs is
// followed by another on the next tick of a 15 s timer, without limit; the first good reply
// ends the loader. The reply is only looked at for the diagnostic log, with every value
// masked: nothing of it is kept.
#include <memory>
#include <string>

namespace rt {
class Event;
class Timer;
class URLLoader;
class URLVariables;
struct URLRequest;
}  // namespace rt

class Main;
class VideoRewardsPlus;

class VideoRewardID {
public:
    static constexpr const char* PATH = "/api_v1/get_reword.php";
    static constexpr double TIMEOUT_MS = 10000;
    static constexpr double RETRY_MS = 15000;

    // Reply keys: iOS, then Android.
    static constexpr const char* VUNGLE_KEY_IOS = "vungle_key_ios";
    static constexpr const char* VUNGLE_PER_IOS = "vungle_per_ios";
    static constexpr const char* MAIO_KEY_IOS = "maio_key_ios";
    static constexpr const char* MAIO_PER_IOS = "maio_per_ios";
    static constexpr const char* NEND_KEY_IOS = "nend_key_ios";
    static constexpr const char* NEND_ZONE_IOS = "nend_zone_ios";
    static constexpr const char* NEND_PER_IOS = "nend_per_ios";
    static constexpr const char* VUNGLE_KEY_AND = "vungle_key_and";
    static constexpr const char* VUNGLE_PER_AND = "vungle_per_and";
    static constexpr const char* MAIO_KEY_AND = "maio_key_and";
    static constexpr const char* MAIO_PER_AND = "maio_per_and";
    static constexpr const char* NEND_KEY_AND = "nend_key_and";
    static constexpr const char* NEND_ZONE_AND = "nend_zone_and";
    static constexpr const char* NEND_PER_AND = "nend_per_and";

    VideoRewardID(VideoRewardsPlus* videoRewards, Main* main);
    ~VideoRewardID();
    VideoRewardID(const VideoRewardID&) = delete;
    VideoRewardID& operator=(const VideoRewardID&) = delete;

    // The base address: the service host, the path and "app_id".
    std::string url;
    VideoRewardsPlus* video_rewards;

    // Attempts begun so far, and whether a good reply has ended the loader.
    int attempts() const { return attempts_; }
    bool finished() const { return finished_; }

private:
    void send();
    void onComplete(rt::Event& e);
    void onFailed(rt::Event& e);
    void onTimeout(rt::Event& e);
    void onRetryTick(rt::Event& e);
    void abandon();
    void armRetry();
    void detach();
    void readReply(const rt::URLVariables& reply);
    void logNetwork(const rt::URLVariables& reply, const char* name, const char* key, const char* per,
                    const char* zone = nullptr);
    static void log(const std::string& line);

    std::shared_ptr<rt::URLLoader> loader;
    std::shared_ptr<rt::Timer> timeout_timer;
    std::shared_ptr<rt::Timer> send_timer;
    int attempts_ = 0;
    bool finished_ = false;
};
