#include "net/URLLoader.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <curl/curl.h>
#include <netinet/in.h>
#include <stdexcept>

#include "core/PlatformQueue.h"
#include "net/ErrorEvent.h"
#include "net/HTTPStatusEvent.h"
#include "net/HttpTransfer.h"
#include "net/UrlEncoding.h"
#include "player/Player.h"
#include "trace/Trace.h"

namespace rt {

struct URLLoader::Outcome {
    int status = -1;  // -1: no httpStatus event (a refused address)
    bool complete = false;
    std::string body;
    std::string errorType;  // ErrorEvent type when not complete
    std::string text;
};

namespace {

URLLoader::Outcome outcomeOf(HttpTransfer::Result r) {
    URLLoader::Outcome o;
    o.status = r.responded ? int(r.status) : 0;
    o.complete = r.responded && r.status >= 200 && r.status < 300;
    o.body = std::move(r.body);
    o.errorType = ErrorEvent::IO_ERROR;
    o.text = r.responded ? "HTTP status " + std::to_string(r.status) : r.error;
    return o;
}

// On the virtual clock the tick after a load without a time-out of its own waits this long at
// most for the reply; a server slower than that counts as silent.
constexpr std::chrono::milliseconds VIRTUAL_WAIT_LIMIT{3000};

// The player of this run when it runs on the virtual clock.
Player* virtualPlayer() {
    Player* player = Player::current();
    return player && player->clock().isVirtual() ? player : nullptr;
}

bool g_allowRemote = false;

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

struct Address {
    bool parsed = false;
    std::string scheme, host;
};

Address parseAddress(const std::string& url) {
    Address a;
    CURLU* u = curl_url();
    if (!u) return a;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) a.scheme = lower(scheme);
        if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) a.host = host;
        curl_free(scheme);
        curl_free(host);
        a.parsed = !a.scheme.empty();
    }
    curl_url_cleanup(u);
    return a;
}

// A name of any of these kinds holds a secret wherever the kind stands in it ("access_token",
// "apiKey", "sig", "passwd", "PHPSESSID"); masking a harmless name by mistake costs nothing.
bool secretName(std::string_view raw) {
    std::string name = lower(percentDecode(raw, true));
    static const char* const kinds[] = {"token", "secret", "key", "sig", "pass", "pwd", "session", "sess",
                                        "auth", "credential", "cookie"};
    for (const char* kind : kinds)
        if (name.find(kind) != std::string::npos) return true;
    // Device and push identifiers, which no kind of name gives away.
    static const char* const identifiers[] = {"sid", "registration_id", "idfa", "advertising_id", "adid", "ad_id"};
    return std::find(std::begin(identifiers), std::end(identifiers), name) != std::end(identifiers);
}

// "a=1&token=x" with the values of secret names masked.
std::string maskPairs(std::string_view pairs) {
    std::string out;
    while (true) {
        std::size_t amp = pairs.find('&');
        std::string_view segment = pairs.substr(0, amp);
        std::size_t eq = segment.find('=');
        if (eq != std::string_view::npos && secretName(segment.substr(0, eq)))
            out += std::string(segment.substr(0, eq + 1)) + Trace::mask(std::string(segment.substr(eq + 1)));
        else
            out += segment;
        if (amp == std::string_view::npos) return out;
        out += '&';
        pairs.remove_prefix(amp + 1);
    }
}

// "http://user:password@host/" as "http://***@host/".
std::string maskCredentials(const std::string& address) {
    std::size_t start = address.find("://");
    if (start == std::string::npos) return address;
    start += 3;
    std::size_t end = std::min(address.find('/', start), address.size());
    std::size_t at = address.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start) return address;
    return address.substr(0, start) + "***" + address.substr(at);
}

}  // namespace

URLLoader::URLLoader() = default;
URLLoader::~URLLoader() { close(); }

void URLLoader::setAllowRemoteHosts(bool allow) { g_allowRemote = allow; }
bool URLLoader::allowRemoteHosts() { return g_allowRemote; }

bool URLLoader::isLoopbackHost(std::string_view hostIn) {
    // Literal addresses and the one name that is mapped without asking a resolver; any other
    // name, "localhost." included, would go to the system's resolver.
    std::string host = lower(hostIn);
    if (host == "localhost") return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

std::string URLLoader::traceUrl(const std::string& url) {
    std::size_t hash = url.find('#');
    std::string_view before(url.data(), std::min(hash, url.size()));
    std::size_t q = before.find('?');
    std::string out = maskCredentials(std::string(before.substr(0, q)));
    if (q != std::string_view::npos) out += "?" + maskPairs(before.substr(q + 1));
    // Fragments never reach a server, but page scripts read them, and sign-in pages put
    // their tokens there.
    if (hash != std::string::npos) out += "#" + maskPairs(std::string_view(url).substr(hash + 1));
    return out;
}

void URLLoader::traceOp(const char* op, int status) const {
    Json fields = {{"op", op}, {"method", "GET"}, {"url", traceUrl(url_)}};
    if (status >= 0) fields["status"] = status;
    trace("http", fields);
}

void URLLoader::load(const URLRequest& request) {
    if (weak_from_this().expired()) throw std::logic_error("a URLLoader must be held by a shared_ptr to load");
    close();
    unsigned serial = serial_;
    url_ = request.fullUrl();
    data_.clear();
    traceOp("request");

    Address address = parseAddress(url_);
    auto refuse = [&](const char* type, std::string text) {
        pending_ = true;
        postOutcome(serial, Outcome{-1, false, {}, type, std::move(text)});
    };
    if (!address.parsed) return refuse(ErrorEvent::IO_ERROR, "not an address: " + url_);
    if (address.scheme != "http" && address.scheme != "https")
        return refuse(ErrorEvent::SECURITY_ERROR, "scheme not allowed: " + address.scheme);
    if (!g_allowRemote && !isLoopbackHost(address.host))
        return refuse(ErrorEvent::SECURITY_ERROR, "remote host not allowed: " + address.host);

    std::weak_ptr<URLLoader> weak = std::static_pointer_cast<URLLoader>(shared_from_this());
    HttpTransfer::Options options{url_, timeoutMs_ > 0 ? long(timeoutMs_) : 0L, !g_allowRemote};
    if (Player* player = virtualPlayer()) {
        // The outcome belongs to the next tick, which waits for the worker: how fast the
        // worker runs never decides the frame an event comes in.
        transfer_ = std::make_unique<HttpTransfer>(std::move(options));
        dueMs_ = timeoutMs_ > 0 ? player->clock().nowMs() + timeoutMs_ : -1;
        postPlatformEvent([weak, serial] {
            if (auto self = weak.lock()) self->settle(serial);
        });
        return;
    }
    transfer_ = std::make_unique<HttpTransfer>(std::move(options), [weak, serial](HttpTransfer::Result r) {
        // Runs on the worker: only post; the loader is touched on the main thread.
        postPlatformEvent([weak, serial, o = outcomeOf(std::move(r))] {
            if (auto self = weak.lock()) self->deliver(serial, o);
        });
    });
}

void URLLoader::settle(unsigned serial) {
    if (serial != serial_ || !transfer_) return;
    // A load with a time-out waits as long as the transfer itself may take: a shorter wait
    // would turn a reply that came in time on a busy machine into a silence, and the trace
    // of the run would then depend on the machine's load.
    auto limit = timeoutMs_ > 0 ? std::chrono::milliseconds(long(timeoutMs_)) : VIRTUAL_WAIT_LIMIT;
    std::optional<HttpTransfer::Result> reply = transfer_->await(limit);
    if (reply && !reply->timedOut) return deliver(serial, outcomeOf(std::move(*reply)));
    // No reply in time counts as none at all: the load ends at its time-out in virtual time,
    // or, without one, waits until it is closed.
    transfer_.reset();
    pending_ = true;
    Player* player = virtualPlayer();
    if (dueMs_ < 0 || !player) return;
    Outcome timedOut{0, false, {}, ErrorEvent::IO_ERROR, "the time-out passed"};
    double left = dueMs_ - player->clock().nowMs();
    if (left <= 0) return deliver(serial, timedOut);
    std::weak_ptr<URLLoader> weak = std::static_pointer_cast<URLLoader>(shared_from_this());
    timeoutId_ = player->setTimeout(left, [weak, serial, timedOut] {
        if (auto self = weak.lock()) self->deliver(serial, timedOut);
    });
}

void URLLoader::postOutcome(unsigned serial, Outcome outcome) {
    std::weak_ptr<URLLoader> weak = std::static_pointer_cast<URLLoader>(shared_from_this());
    postPlatformEvent([weak, serial, o = std::move(outcome)] {
        if (auto self = weak.lock()) self->deliver(serial, o);
    });
}

void URLLoader::close() {
    ++serial_;
    pending_ = false;
    transfer_.reset();
    if (timeoutId_ && Player::current()) Player::current()->clearTimeout(timeoutId_);
    timeoutId_ = 0;
}

void URLLoader::deliver(unsigned serial, const Outcome& o) {
    if (serial != serial_) return;  // closed, or replaced by a newer load
    transfer_.reset();
    pending_ = false;
    timeoutId_ = 0;
    if (o.status >= 0) {
        traceOp("status", o.status);
        HTTPStatusEvent status(o.status);
        dispatchEvent(status);
        if (serial != serial_) return;  // a listener closed or reloaded
    }
    if (o.complete) {
        data_ = o.body;
        traceOp("complete", o.status);
        Event done(Event::COMPLETE);
        dispatchEvent(done);
        return;
    }
    traceOp(o.errorType == ErrorEvent::SECURITY_ERROR ? "securityError" : "ioError", o.status);
    ErrorEvent error(o.errorType, o.text);
    dispatchEvent(error);
}

}  // namespace rt
