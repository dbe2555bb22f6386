#pragma once
// Loads a text over HTTP GET. The fetch runs on a worker thread; its events come on the main
// thread between frames: "httpStatus" first (0 when no response came), then "complete" for a
// 2xx reply (data() holds the text) or "ioError" for anything else (another status, a refused
// connection, the time-out). An address that is not http(s) on a loopback host gets a
// "securityError" without any network traffic, unless remote hosts are allowed.
//
// On the real clock the events come in the first frame after the worker is done. On the
// virtual clock, so that runs repeat, the frame is fixed by the script and the clock alone:
// the next tick after load() waits for the reply (at most 3 s of real time) and delivers it;
// a server that does not answer by then is silent, and the load ends with "ioError" once its
// time-out has passed in virtual time (without a time-out it waits until closed).
//
// Hold the loader in a shared_ptr (load() needs it) and keep it while waiting: a loader that
// is dropped or closed abandons its load, and its events are never sent (a delivery already
// under way keeps the loader alive and runs to its end).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventDispatcher.h"
#include "net/URLRequest.h"

namespace rt {

class HttpTransfer;

class URLLoader : public EventDispatcher {
public:
    URLLoader();
    ~URLLoader() override;

    // Starts a GET of request.fullUrl(); a load still running is abandoned first.
    void load(const URLRequest& request);
    // Abandons the load in flight; none of its events come any more.
    void close();
    bool loading() const { return transfer_ != nullptr || pending_; }

    // The reply text of the last completed load.
    const std::string& data() const { return data_; }

    // The whole exchange must end within this many milliseconds (default 10 s); <= 0 waits
    // without limit.
    void setTimeoutMs(double ms) { timeoutMs_ = ms; }
    double timeoutMs() const { return timeoutMs_; }

    // Off by default ("allowRemoteHosts" in settings.json): only 127.0.0.0/8, ::1 and
    // "localhost" are reached, and no name is looked up.
    static void setAllowRemoteHosts(bool allow);
    static bool allowRemoteHosts();
    static bool isLoopbackHost(std::string_view host);

    // The address as the trace writes it: user and password, and the values of query and
    // fragment names of a secret kind (token, secret, key, sign, password, session, ...) are
    // masked.
    static std::string traceUrl(const std::string& url);

    std::string traceClassName() const override { return "URLLoader"; }

    struct Outcome;  // what a load came to

private:
    void settle(unsigned serial);
    void deliver(unsigned serial, const Outcome& outcome);
    void postOutcome(unsigned serial, Outcome outcome);
    void traceOp(const char* op, int status = -1) const;

    std::unique_ptr<HttpTransfer> transfer_;
    unsigned serial_ = 0;  // which load a posted outcome belongs to
    bool pending_ = false;  // an outcome is posted or timed without a transfer
    double dueMs_ = -1;     // virtual clock: when the load times out (-1: never)
    int timeoutId_ = 0;     // the player's timeout that ends a silent load
    std::string url_;
    std::string data_;
    double timeoutMs_ = 10000;
};

}  // namespace rt
