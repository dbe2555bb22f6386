#pragma once
// A tiny HTTP server on 127.0.0.1 and an ephemeral port, for the network tests. It answers
// each request from a handler, or holds the connection without a word (to test time-outs).
// It stops when destroyed, and on its own after a minute at the latest.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool silent = false;  // accept, read the request, never answer
    };
    // Gets the request target (path and query) of each request.
    using Handler = std::function<Reply(const std::string& target)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& target) const;
    // The targets seen so far, in order.
    std::vector<std::string> targets() const;

    // A loopback port nobody listens on (bound, then released).
    static int closedPort();

private:
    void serve();
    void answer(int client);

    Handler handler_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    std::vector<int> silentClients_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::thread thread_;
};

}  // namespace testsupport
