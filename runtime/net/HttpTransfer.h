#pragma once
// One HTTP GET on a worker thread of its own, through libcurl. The worker only fetches: it
// never touches game objects. It keeps its result for await() and, when given one, hands it
// to a callback that posts it onward. Cancelling wakes the worker at once, so destroying a
// transfer never waits long.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace rt {

class HttpTransfer {
public:
    struct Options {
        std::string url;
        long timeoutMs = 10000;     // the whole exchange; <= 0 waits without limit
        // Connect to loopback addresses only, with no proxy, no redirect and no name lookup
        // ("localhost" is mapped to the loopback addresses).
        bool loopbackOnly = true;
    };
    struct Result {
        bool responded = false;  // a response came (any status)
        long status = 0;
        std::string body;
        bool timedOut = false;
        std::string error;       // why no response came
    };
    // Called once on the worker thread, unless the transfer was cancelled first.
    using Done = std::function<void(Result)>;

    HttpTransfer(Options options, Done done = {});
    ~HttpTransfer();  // cancels and waits for the worker
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    void cancel();
    // Waits up to `limit` for the result; none when the worker is still at it (or cancelled).
    std::optional<Result> await(std::chrono::milliseconds limit);

private:
    void run();
    void configure(CURL* easy);
    Result perform(CURL* easy, std::string& body);

    Options options_;
    Done done_;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::optional<Result> result_;  // under mutex_
    CURLM* multi_ = nullptr;
    curl_slist* resolve_ = nullptr;  // worker only
    std::thread worker_;
};

}  // namespace rt
