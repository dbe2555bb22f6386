/*
 * Fetches a list of text lines from a server, keeps it in a local shared object and hands out the
 * stored copy. Construction starts the first attempt at once; each attempt ends in onComplete, a
 * loader error or the time-out. Failures and unreadable replies wait for a tick of the retry
 * timer, which calls check_start again. get_ng_list reads only the store, so the previous list
 * stays in use until a new one replaces it.
 */
#include "system/AD_NG.h"

#include "common/MyUtil.h"
#include "core/Value.h"
#include "net/ErrorEvent.h"
#include "net/URLLoader.h"
#include "net/URLRequest.h"
#include "player/Timer.h"
#include "storage/SharedObject.h"
#include "common/GameSettings.h"
#include "system/AdServerSettings.h"

namespace {

constexpr const char* STORE_NAME = "ng_ad_string";
constexpr const char* KEY = "ngArray";

// A reply that is not UTF-8 text cannot be read as the list.
bool isUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow: 0xE3 shifted right by 4 is 0xE,
        // so two more are needed. A sequence cut off by the end of the text is refused, as is a
        // continuation byte that does not begin with the bits 10.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

std::vector<std::string> splitAtCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    // The rest after the last break is added too, so text without a break gives one entry and a
    // break at the very end gives an empty last one.
    lines.push_back(text.substr(from));
    return lines;
}

}  // namespace

AD_NG::AD_NG(const std::string& domain, Main* oya)
    : url(AdServerSettings::serviceAddress(domain) + PATH), oya(oya) {
    so = rt::SharedObject::getLocal(STORE_NAME);
    // Seeds an empty array on the first run only; a list from an earlier run is kept.
    if (so->data().get(KEY).isUndefined()) so->data().set(KEY, rt::Value::makeArray());
    timeout_timer = std::make_shared<rt::Timer>(TIMEOUT_MS, 1);
    send_timer = std::make_shared<rt::Timer>(RETRY_MS, 0);
    check_start();
}

AD_NG::~AD_NG() {
    if (loader_) {
        loader_->removeEventListenersOf(this);
        loader_->close();
    }
    timeout_timer->removeEventListenersOf(this);
    timeout_timer->stop();
    send_timer->removeEventListenersOf(this);
    send_timer->stop();
}

void AD_NG::check_start() {
    if (loader_) {
        loader_->removeEventListenersOf(this);
        loader_->close();
    }
    loader_ = std::make_shared<rt::URLLoader>();
    // The attempt's own 10 s time-out decides; the loader waits as long as it is kept.
    loader_->setTimeoutMs(0);
    loader_->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) { onComplete(); });
    loader_->addEventListener(rt::ErrorEvent::IO_ERROR, this,
                              [this](rt::Event&) { onFailure("★ADNG取得：接続NGイベント"); });
    loader_->addEventListener(rt::ErrorEvent::SECURITY_ERROR, this,
                              [this](rt::Event&) { onFailure("★ADNG取得：接続NGイベント"); });

    rt::URLRequest request;
    request.url = url + "?xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
    // Set before load, so the attempt already counts as pending if an event arrives during that
    // call.
    replyPending_ = true;
    loader_->load(request);

    timeout_timer->reset();
    timeout_timer->addEventListener(rt::Timer::TIMER_COMPLETE, this, [this](rt::Event&) { onTimeout(); });
    timeout_timer->start();
    // Only the listener goes; the timer runs on, and its ticks start nothing while this attempt is
    // open.
    send_timer->removeEventListener(rt::Timer::TIMER, this);
    retryAttached_ = false;
}

void AD_NG::_check_start_loop(rt::Event&) { check_start(); }

std::vector<std::string> AD_NG::get_ng_list() const {
    std::vector<std::string> list;
    rt::Value stored = so->data().get(KEY);
    if (!stored.isArray()) return list;
    for (std::size_t i = 0; i < stored.length(); ++i) list.push_back(stored.at(i).toString());
    return list;
}

void AD_NG::detachAttempt() {
    replyPending_ = false;
    // Listeners are removed before closing, so nothing from the ended attempt can reach this
    // object and count as a second result.
    if (loader_) {
        loader_->removeEventListenersOf(this);
        loader_->close();
    }
    timeout_timer->removeEventListenersOf(this);
    timeout_timer->stop();
}

void AD_NG::onComplete() {
    // The text is copied out before detachAttempt closes the loader.
    std::string data = loader_->data();
    detachAttempt();
    send_timer->removeEventListener(rt::Timer::TIMER, this);
    retryAttached_ = false;
    if (!isUtf8(data)) {
        GameSettings::debug("★ADNG取得：折り返しデータが不正");
        scheduleRetry();
        return;
    }
    std::string reply = MyUtil::trim(data);
    // An empty reply leaves the stored list as it is and schedules no retry, unlike a reply that
    // is not valid text.
    if (reply.empty()) {
        GameSettings::debug("★ADNG取得：からっぽ");
        return;
    }
    GameSettings::debug("★ADNG取得OK");
    storeList(reply);
}

void AD_NG::onFailure(const char* line) {
    GameSettings::debug(line);
    detachAttempt();
    scheduleRetry();
}

void AD_NG::onTimeout() { onFailure("★ADNG取得：タイムアウト"); }

// The retry timer keeps running from the first failure on, so retries fall on its ticks.
void AD_NG::scheduleRetry() {
    send_timer->addEventListener(rt::Timer::TIMER, this, [this](rt::Event& tick) { _check_start_loop(tick); });
    retryAttached_ = true;
    if (!send_timer->running()) send_timer->start();
}

// Written at once: a list that only lived in memory would be lost if the run ends before the
// platform flushes on its own.
void AD_NG::storeList(const std::string& reply) {
    std::vector<rt::Value> items;
    for (auto& line : splitAtCrLf(reply)) items.emplace_back(line);
    // The new list replaces the old one whole; entries are not merged.
    so->data().set(KEY, rt::Value::makeArray(std::move(items)));
    so->flush();
}
