/*
 * Accepts connections on one background thread and handles them one at a time: read the request
 * head, log its target, ask the handler, then reply and close, or keep the connection open in
 * silence. The target log is shared with the test's thread under a mutex. The list of silent
 * connections has no lock, because the destructor touches it only after joining the thread. A pipe
 * wakes the thread when it is time to stop.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr auto kLifetime = std::chrono::seconds(60);

// Binding to port 0 lets the system pick a free port, which getsockname then reads back. The
// caller owns the returned descriptor, and `port` is set only on success.
int bindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// The request head, up to the blank line; the tests send GETs without a body.
std::string readHead(int fd) {
    std::string head;
    char buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        pollfd p{fd, POLLIN, 0};
        // A client that sends nothing for two seconds ends the read, so it cannot block the
        // server's only thread for good. Whatever has arrived by then is returned.
        if (::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, std::size_t(n));
    }
    return head;
}

// "GET /a?x=1 HTTP/1.1" has spaces at 3 and 10, which gives "/a?x=1". A head with fewer than two
// spaces gives an empty target.
std::string targetOf(const std::string& head) {
    std::size_t sp1 = head.find(' ');
    std::size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) return "";
    return head.substr(sp1 + 1, sp2 - sp1 - 1);
}

void sendAll(int fd, const std::string& text) {
    std::size_t off = 0;
    while (off < text.size()) {
        // send may take only part of the text, hence the loop. Without MSG_NOSIGNAL, a client that
        // has already hung up could end the whole test process with SIGPIPE.
        ssize_t n = ::send(fd, text.data() + off, text.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += std::size_t(n);
    }
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = bindLoopback(port_);
    if (::listen(listenFd_, 16) != 0 || ::pipe2(wakeFds_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("listen failed");
    }
    // The thread starts last, since it uses the port, listening socket and pipe set up above.
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    char stop = 1;
    [[maybe_unused]] auto ignored = ::write(wakeFds_[1], &stop, 1);
    // The join must come before the closes: until then the thread may still poll these descriptors
    // or add a silent client.
    thread_.join();
    for (int fd : silentClients_) ::close(fd);
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

std::string LoopbackServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<std::string> LoopbackServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

int LoopbackServer::closedPort() {
    int port = 0;
    ::close(bindLoopback(port));
    return port;
}

void LoopbackServer::serve() {
    auto end = std::chrono::steady_clock::now() + kLifetime;
    while (std::chrono::steady_clock::now() < end) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        // The 100 ms limit lets the loop check its end time even when nobody connects.
        if (::poll(fds, 2, 100) < 0) return;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) answer(client);
    }
}

void LoopbackServer::answer(int client) {
    std::string target = targetOf(readHead(client));
    {
        // The target is logged before the handler runs, so a test can see a request whose reply is
        // still pending. The lock covers only this push, which keeps targets() from waiting on a
        // slow handler.
        std::lock_guard lock(mutex_);
        targets_.push_back(target);
    }
    Reply reply = handler_(target);
    if (reply.silent) {
        silentClients_.push_back(client);  // closed when the server stops
        return;
    }
    sendAll(client, "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nContent-Type: text/plain\r\n"
                    "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
    ::shutdown(client, SHUT_WR);
    ::close(client);
}

}  // namespace testsupport
