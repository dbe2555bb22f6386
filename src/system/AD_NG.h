#pragma once
// The ad-exception list: address fragments that a click inside a web-ad slot may follow in
// place instead of leaving for the system browser. The list of an earlier run, kept in the
// local shared store "ng_ad_string" (key "ngArray"), serves until a new one arrives; it is
// asked for at every start and retried every 15 s until any reply comes.
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Event;
class SharedObject;
class Timer;
class URLLoader;
}  // namespace rt
class Main;

class AD_NG {
public:
    static constexpr const char* PATH = "/api_v1/ad_ng_list.php";
    static constexpr double TIMEOUT_MS = 10000;
    static constexpr double RETRY_MS = 15000;

    // `domain` is the service host; the first attempt starts at once.
    AD_NG(const std::string& domain, Main* oya);
    ~AD_NG();
    AD_NG(const AD_NG&) = delete;
    AD_NG& operator=(const AD_NG&) = delete;

    // One attempt.
    void check_start();
    // The retry timer's handler.
    void _check_start_loop(rt::Event& tick);
    // The stored list: the lines of the latest non-empty reply (empty before any).
    std::vector<std::string> get_ng_list() const;

    // The request address without its query.
    std::string url;

    // Waiting for a reply, waiting for a retry, or idle after a reply.
    bool waitingForReply() const { return replyPending_; }
    bool retryScheduled() const { return retryAttached_; }

private:
    void onComplete();
    void onFailure(const char* line);
    void onTimeout();
    void detachAttempt();
    void scheduleRetry();
    void storeList(const std::string& reply);

    Main* oya;
    std::shared_ptr<rt::URLLoader> loader_;
    std::shared_ptr<rt::Timer> timeout_timer;
    std::shared_ptr<rt::Timer> send_timer;
    std::shared_ptr<rt::SharedObject> so;
    bool replyPending_ = false;
    bool retryAttached_ = false;
};
