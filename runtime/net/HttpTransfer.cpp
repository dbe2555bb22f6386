#include "net/HttpTransfer.h"

#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

namespace rt {

namespace {

constexpr std::size_t kMaxBody = 32u << 20;  // a reply this big is no reply of ours

struct Sink {
    std::string* body;
    bool overflow = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    std::size_t n = size * count;
    if (sink->body->size() + n > kMaxBody) {
        sink->overflow = true;
        return 0;  // libcurl aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

bool isLoopbackAddress(const curl_sockaddr& a) {
    if (a.family == AF_INET) {
        auto* in = reinterpret_cast<const sockaddr_in*>(&a.addr);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (a.family == AF_INET6) {
        auto* in6 = reinterpret_cast<const sockaddr_in6*>(&a.addr);
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
        return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

// The last guard: whatever name resolution gave, a loopback-only transfer opens no socket to
// any other address.
curl_socket_t openLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
    if (!isLoopbackAddress(*address)) return CURL_SOCKET_BAD;
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// "localhost" of a loopback-only transfer, given to libcurl as loopback addresses so that no
// resolver is asked (libcurl would otherwise look it up by the system's rules).
curl_slist* localhostEntries(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return nullptr;
    curl_slist* list = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && strcasecmp(host, "localhost") == 0) {
        std::string entry = std::string(host) + ":" + port + ":127.0.0.1,[::1]";
        list = curl_slist_append(nullptr, entry.c_str());
    }
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return list;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpTransfer::HttpTransfer(Options options, Done done) : options_(std::move(options)), done_(std::move(done)) {
    initCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

HttpTransfer::~HttpTransfer() {
    cancel();
    if (worker_.joinable()) worker_.join();
    curl_multi_cleanup(multi_);
}

void HttpTransfer::cancel() {
    cancelled_ = true;
    if (multi_) curl_multi_wakeup(multi_);
    { std::lock_guard lock(mutex_); }  // a waiter is either before its check or asleep
    finished_.notify_all();
}

std::optional<HttpTransfer::Result> HttpTransfer::await(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    finished_.wait_for(lock, limit, [this] { return result_.has_value() || cancelled_; });
    return result_;
}

void HttpTransfer::configure(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_URL, options_.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "piporakka-runtime");
    if (options_.timeoutMs > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.timeoutMs);
    }
    if (options_.loopbackOnly) {
        // A proxy from the environment or a redirect would carry the request elsewhere.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openLoopbackSocket);
        resolve_ = localhostEntries(options_.url);
        if (resolve_) curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve_);
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    }
}

HttpTransfer::Result HttpTransfer::perform(CURL* easy, std::string& body) {
    Sink sink{&body};
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_multi_add_handle(multi_, easy);
    int running = 1;
    while (running && !cancelled_) {
        if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
        if (running) curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
    }
    Result result;
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
    curl_multi_remove_handle(multi_, easy);
    if (code == CURLE_OK) {
        result.responded = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(body);
    } else {
        result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        result.error = sink.overflow ? "reply too large" : curl_easy_strerror(code);
    }
    return result;
}

void HttpTransfer::run() {
    Result result{false, 0, {}, false, "cannot start a transfer"};
    if (CURL* easy = curl_easy_init()) {
        std::string body;
        configure(easy);
        result = perform(easy, body);
        curl_easy_cleanup(easy);
        curl_slist_free_all(resolve_);
        resolve_ = nullptr;
    }
    if (cancelled_) return;
    {
        std::lock_guard lock(mutex_);
        result_ = result;
    }
    finished_.notify_all();
    if (done_) done_(std::move(result));
}

}  // namespace rt
