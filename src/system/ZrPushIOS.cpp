/*
 * Turns one push subscription into a registration request for each token that arrives. The
 * constructor settles the environment first; without one it makes no notifier and the object stays
 * inert. `_regist` and `activateHandler` meet in `subscribe`, which has the registrar hold itself
 * in a static list before it asks the notifier. Tokens come back as events to `onToken`, which
 * sends each through a loader kept in `loaders_` until its final event.
 */
#include "system/ZrPushIOS.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/GameSettings.h"
#include "device/NativeApplication.h"
#include "device/RemoteNotificationEvent.h"
#include "device/RemoteNotifier.h"
#include "device/StatusEvent.h"
#include "display/TextField.h"
#include "net/ErrorEvent.h"
#include "net/HTTPStatusEvent.h"
#include "net/URLLoader.h"
#include "net/URLRequest.h"
#include "player/Player.h"
#include "system/AdServerSettings.h"
#include "trace/Trace.h"

namespace {

constexpr const char* PRODUCTION = "<string>production</string>";
constexpr const char* DEVELOPMENT = "<string>development</string>";

double wallSeconds() {
    rt::Player* player = rt::Player::current();
    // With no current player the time is 0, so a first `_regist` sees 0 - 0 < 60 and is refused.
    return player ? std::floor(player->clock().wallMs() / 1000) : 0;
}

void eraseAll(std::string& text, const std::string& piece) {
    // Searching again from the start also catches a piece formed by an erasure. `piece` must not
    // be empty: an empty one is found at 0 for ever and the loop would not end.
    for (std::size_t at; (at = text.find(piece)) != std::string::npos;) text.erase(at, piece.size());
}

void eraseFirst(std::string& text, const std::string& piece) {
    std::size_t at = text.find(piece);
    if (at != std::string::npos) text.erase(at, piece.size());
}

// Registrars that have subscribed: nobody else holds them, and their token still has to go out.
std::vector<std::shared_ptr<ZrPushIOS>>& alive() {
    static std::vector<std::shared_ptr<ZrPushIOS>> list;
    return list;
}

}  // namespace

std::string ZrPushIOS::environmentOf(const std::string& descriptorText) {
    std::string text = descriptorText;
    // Blanks go first, so that the exact patterns below match however the descriptor is indented.
    for (const char* blank : {"\n", "\r", "\t", " ", "\xE3\x80\x80"}) eraseAll(text, blank);
    // A commented-out entry must go before the search, which would otherwise find the value inside
    // it: `<!-- <string>production</string> --> <string>development</string>` gives "development".
    eraseFirst(text, std::string("<!--") + DEVELOPMENT + "-->");
    eraseFirst(text, std::string("<!--") + PRODUCTION + "-->");
    // Production is tested first and wins when both values remain.
    if (text.find(PRODUCTION) != std::string::npos) return "production";
    if (text.find(DEVELOPMENT) != std::string::npos) return "development";
    return "";
}

ZrPushIOS::ZrPushIOS(const std::string& app_id, const std::string& client_id, const std::string& domain)
    : app_id(app_id), client_id(client_id), domain(domain) {
    setVisible(false);
    apn_div = environmentOf(rt::NativeApplication::instance().descriptor().text());
    if (apn_div.empty()) {
        writeLog("ERROR:app.xml");
        return;
    }
    notifier_ = std::make_shared<rt::RemoteNotifier>();
    // The listeners capture a bare `this` and are registered under it as owner, so that the
    // destructor can remove them together.
    notifier_->addEventListener(rt::RemoteNotificationEvent::TOKEN, this, [this](rt::Event& e) {
        onToken(static_cast<rt::RemoteNotificationEvent&>(e).tokenId());
    });
    notifier_->addEventListener(rt::RemoteNotificationEvent::NOTIFICATION, this,
                                [this](rt::Event&) { writeLog("notification received"); });
    notifier_->addEventListener(rt::StatusEvent::STATUS, this, [this](rt::Event& e) {
        auto& status = static_cast<rt::StatusEvent&>(e);
        writeLog("status " + status.code() + " " + status.level());
    });
}

ZrPushIOS::~ZrPushIOS() {
    // The notifier and the loaders are shared and may outlive this object; without the removal a
    // late event would call into a destroyed registrar.
    if (notifier_) notifier_->removeEventListenersOf(this);
    for (auto& loader : loaders_) {
        loader->removeEventListenersOf(this);
        loader->close();
    }
}

void ZrPushIOS::_regist() {
    if (inert()) return;
    double now = wallSeconds();
    // `regDate` starts at 0, so with a running clock the first call passes. After that a gap of 59
    // seconds is refused and one of 60 goes through.
    if (now - regDate < REGIST_INTERVAL_SEC) {
        writeLog("regist: less than a minute since the last one");
        return;
    }
    // Set before `subscribe`, so an attempt that ends there for want of a notification style also
    // starts the minute.
    regDate = now;
    subscribe();
}

void ZrPushIOS::activateHandler(rt::Event&) {
    if (!inert()) subscribe();
}

void ZrPushIOS::subscribe() {
    if (rt::RemoteNotifier::supportedNotificationStyles().empty()) {
        writeLog("regist: no notification style on this platform");
        return;
    }
    // Comes before the subscription, because the token may arrive after the caller has dropped its
    // reference.
    keepAlive();
    notifier_->subscribe();
}

std::string ZrPushIOS::registUrl(const std::string& token) const {
    rt::URLRequest request;
    request.url = AdServerSettings::pushAddress(domain) + PATH;
    request.data.set("registration_id", token);
    request.data.set("app_id", app_id);
    request.data.set("client_id", client_id);
    request.data.set("apn_div", apn_div);
    return request.fullUrl();
}

void ZrPushIOS::onToken(const std::string& token) {
    writeLog("token " + rt::Trace::mask(token));
    // A loader of its own for each token, so a second token never cuts the first request.
    auto loader = std::make_shared<rt::URLLoader>();
    // The handlers hold the bare pointer: a shared one would make the loader own itself through
    // its listeners.
    rt::URLLoader* raw = loader.get();
    auto finished = [this, raw](const std::string& line) {
        writeLog(line);
        raw->removeEventListenersOf(this);
        std::erase_if(loaders_, [raw](const auto& l) { return l.get() == raw; });
    };
    // The status is only logged; the loader is let go by one of the three final events below.
    loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, this, [this](rt::Event& e) {
        writeLog("regist status " + std::to_string(static_cast<rt::HTTPStatusEvent&>(e).status()));
    });
    loader->addEventListener(rt::Event::COMPLETE, this, [finished](rt::Event&) { finished("regist complete"); });
    loader->addEventListener(rt::ErrorEvent::IO_ERROR, this, [finished](rt::Event&) { finished("regist ioError"); });
    loader->addEventListener(rt::ErrorEvent::SECURITY_ERROR, this,
                             [finished](rt::Event&) { finished("regist securityError"); });
    // The list owns the loader once this function returns. It is filled before `load`, so that a
    // final event raised inside that call finds its entry.
    loaders_.push_back(loader);
    rt::URLRequest request;
    request.url = registUrl(token);
    loader->load(request);
}

void ZrPushIOS::writeLog(const std::string& line) {
    GameSettings::debug("ZrPushIOS: " + line);
    if (log) log->appendText(line + "\n");
}

void ZrPushIOS::keepAlive() {
    // A registrar not owned by a shared pointer cannot be kept here, and `shared_from_this` would
    // throw for it; its owner has to keep it until the token comes.
    if (weak_from_this().expired()) return;
    auto self = std::static_pointer_cast<ZrPushIOS>(shared_from_this());
    auto& list = alive();
    // Repeated subscriptions leave a single entry.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

// Where the list held the last reference, this destroys the registrar, and its destructor closes
// requests still running.
void ZrPushIOS::releaseAll() { alive().clear(); }
