/*
 * Runs one request at a time until a reply can be decoded, then writes a summary to the debug log.
 * send() arms the loader and the timeout, and whichever of completion, error or timeout comes
 * first calls abandon(), which silences the others. A bad outcome goes on to armRetry(), whose
 * listener calls send() at the next tick; a good one arms nothing, so the cycle ends.
 */
#include "lib/VideoRewardID.h"

#include "app/Main.h"
#include "common/GameSettings.h"
#include "common/MyUtil.h"
#include "device/Capabilities.h"
#include "events/Event.h"
#include "net/ErrorEvent.h"
#include "net/URLLoader.h"
#include "net/URLRequest.h"
#include "net/URLVariables.h"
#include "player/Timer.h"
#include "system/AdServerSettings.h"
#include "trace/Trace.h"

namespace {

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

// main must not be null, as its domain and appID go straight into the address.
VideoRewardID::VideoRewardID(VideoRewardsPlus* videoRewards, Main* main) : video_rewards(videoRewards) {
    url = AdServerSettings::serviceAddress(main->domain) + PATH + "?app_id=" + std::to_string(main->appID);
    timeout_timer = std::make_shared<rt::Timer>(TIMEOUT_MS, 1);
    timeout_timer->addEventListener(rt::Timer::TIMER, this, [this](rt::Event& e) { onTimeout(e); });
    send_timer = std::make_shared<rt::Timer>(RETRY_MS, 0);
    send();
}

VideoRewardID::~VideoRewardID() {
    detach();
    if (loader) loader->close();
    timeout_timer->removeEventListenersOf(this);
    timeout_timer->stop();
    send_timer->stop();
}

void VideoRewardID::send() {
    ++attempts_;
    loader = std::make_shared<rt::URLLoader>();
    loader->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event& e) { onComplete(e); });
    loader->addEventListener(rt::ErrorEvent::IO_ERROR, this, [this](rt::Event& e) { onFailed(e); });
    loader->addEventListener(rt::ErrorEvent::SECURITY_ERROR, this, [this](rt::Event& e) { onFailed(e); });
    rt::URLRequest request{url + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000)), {}};
    timeout_timer->reset();
    timeout_timer->start();
    // Ticks go on during an attempt; without the listener they cannot start a second one beside
    // it.
    send_timer->removeEventListener(rt::Timer::TIMER, this);
    loader->load(request);
}

void VideoRewardID::detach() {
    if (loader) loader->removeEventListenersOf(this);
    send_timer->removeEventListener(rt::Timer::TIMER, this);
}

void VideoRewardID::abandon() {
    detach();
    if (loader) loader->close();
    timeout_timer->stop();
}

void VideoRewardID::onComplete(rt::Event&) {
    // Taken before abandon() closes the loader.
    std::string text = loader->data();
    abandon();
    std::optional<rt::URLVariables> reply = rt::URLVariables::decode(MyUtil::trim(text));
    if (!reply) {
        log("the reply is not URL-encoded pairs; trying again");
        return armRetry();
    }
    finished_ = true;
    readReply(*reply);
}

void VideoRewardID::onFailed(rt::Event& e) {
    log("request failed (" + e.type() + "); trying again");
    abandon();
    armRetry();
}

void VideoRewardID::onTimeout(rt::Event&) {
    log("request timed out; trying again");
    abandon();
    armRetry();
}

// If the first attempt times out at 10 s, the timer starts then and ticks at 25 s. A second
// timeout at 35 s waits only until the 40 s tick.
void VideoRewardID::armRetry() {
    send_timer->addEventListener(rt::Timer::TIMER, this, [this](rt::Event& e) { onRetryTick(e); });
    // The tick keeps its rhythm from the first failure on: it is started once and never stopped.
    if (!send_timer->running()) send_timer->start();
}

void VideoRewardID::onRetryTick(rt::Event&) { send(); }

void VideoRewardID::readReply(const rt::URLVariables& reply) {
    // The keys are credentials of the video networks: only their names and shares are logged.
    for (const auto& [name, value] : reply.pairs()) log(name + "=" + rt::Trace::mask(value));
    const std::string& os = rt::Capabilities::os();
    // Whatever is neither iOS nor Windows is read with the Android keys; on Windows no network is
    // logged.
    if (contains(rt::Capabilities::manufacturer(), "iOS")) {
        logNetwork(reply, "vungle", VUNGLE_KEY_IOS, VUNGLE_PER_IOS);
        logNetwork(reply, "maio", MAIO_KEY_IOS, MAIO_PER_IOS);
        logNetwork(reply, "nend", NEND_KEY_IOS, NEND_PER_IOS, NEND_ZONE_IOS);
    } else if (!contains(os, "Windows")) {
        logNetwork(reply, "vungle", VUNGLE_KEY_AND, VUNGLE_PER_AND);
        logNetwork(reply, "maio", MAIO_KEY_AND, MAIO_PER_AND);
        logNetwork(reply, "nend", NEND_KEY_AND, NEND_PER_AND, NEND_ZONE_AND);
    }
}

// A network with an empty or missing key is left out, and so is one whose zone is asked for but
// empty.
void VideoRewardID::logNetwork(const rt::URLVariables& reply, const char* name, const char* key, const char* per,
                               const char* zone) {
    std::string keyValue = reply.get(key).value_or("");
    if (keyValue.empty()) return;
    std::string line = std::string(name) + " key " + rt::Trace::mask(keyValue);
    if (zone) {
        std::string zoneValue = reply.get(zone).value_or("");
        if (zoneValue.empty()) return;
        line += " zone " + rt::Trace::mask(zoneValue);
    }
    // The share is written unmasked, and a missing one leaves just "%".
    log(line + " share " + reply.get(per).value_or("") + "%");
}

void VideoRewardID::log(const std::string& line) { GameSettings::debug("VideoRewardID: " + line); }
