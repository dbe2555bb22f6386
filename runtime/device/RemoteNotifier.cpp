/*
 * Fans tokens, notifications and statuses out to the subscribed notifiers. The static deliver
 * calls each build a Message, send queues one platform event per subscriber, and deliver traces it
 * and dispatches the matching event object. The subscriber list and the auto token are
 * process-wide. The list holds weak pointers, so a subscription does not keep a notifier alive.
 */
#include "device/RemoteNotifier.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/Json.h"
#include "core/PlatformQueue.h"
#include "device/Capabilities.h"
#include "device/RemoteNotificationEvent.h"
#include "device/StatusEvent.h"
#include "trace/Trace.h"

namespace rt {

namespace {

struct State {
    std::vector<std::weak_ptr<RemoteNotifier>> subscribed;
    std::optional<std::string> autoToken;
};

// Never destroyed: a notifier held in a static of the game (a registrar kept for the run) is
// destroyed during static destruction, possibly after this list would have been.
State& state() {
    static auto* s = new State();
    return *s;
}

void forgetExpired() {
    std::erase_if(state().subscribed, [](auto& w) { return w.expired(); });
}

}  // namespace

std::vector<std::string> RemoteNotifier::supportedNotificationStyles() {
    return Capabilities::profile().notificationStyles;
}

// Leaves the list alone: its entry has expired by now and goes at the next subscribe or send.
RemoteNotifier::~RemoteNotifier() = default;

void RemoteNotifier::subscribe() {
    // The list needs a weak pointer to this object, which exists only under a shared_ptr. Throwing
    // first leaves the trace and the list untouched.
    if (weak_from_this().expired()) throw std::logic_error("a RemoteNotifier must be held by a shared_ptr");
    trace("push", {{"op", "subscribe"}, {"styles", supportedNotificationStyles()}});
    forgetExpired();
    // A repeated subscribe adds no second entry, so each message still arrives once.
    if (!subscribed_) {
        subscribed_ = true;
        state().subscribed.push_back(std::static_pointer_cast<RemoteNotifier>(shared_from_this()));
    }
    // This goes through send, so notifiers that subscribed earlier receive the token again as
    // well.
    if (state().autoToken) deliverToken(*state().autoToken);
}

void RemoteNotifier::unsubscribe() {
    trace("push", {{"op", "unsubscribe"}});
    subscribed_ = false;
    // Expired entries go along with this one. Messages already queued for this notifier are
    // stopped by the subscribed_ check in send.
    std::erase_if(state().subscribed, [this](auto& w) {
        auto p = w.lock();
        return !p || p.get() == this;
    });
}

void RemoteNotifier::deliverToken(const std::string& token) { send({Kind::Token, token, {}, {}}); }

void RemoteNotifier::deliverNotification(const Value& data) { send({Kind::Notification, {}, {}, data}); }

void RemoteNotifier::deliverStatus(const std::string& code, const std::string& level) {
    send({Kind::Status, code, level, {}});
}

void RemoteNotifier::setAutoToken(std::optional<std::string> token) { state().autoToken = std::move(token); }

void RemoteNotifier::reset() { state() = State{}; }

void RemoteNotifier::send(const Message& message) {
    forgetExpired();
    for (const auto& weak : state().subscribed) {
        // The recipients are fixed now, but delivery comes later, so the closure keeps its own
        // copy of the message.
        postPlatformEvent([weak, message] {
            auto self = weak.lock();
            // Checked again at delivery: an unsubscribe after the send cancels the message. The
            // locked pointer keeps the notifier alive while its listeners run.
            if (self && self->subscribed_) self->deliver(message);
        });
    }
}

void RemoteNotifier::deliver(const Message& m) {
    switch (m.kind) {
        case Kind::Token: {
            // Only the trace is masked; the event below carries the full token.
            trace("push", {{"op", "token"}, {"token", Trace::mask(m.text)}});
            RemoteNotificationEvent e(RemoteNotificationEvent::TOKEN, m.text);
            dispatchEvent(e);
            break;
        }
        case Kind::Notification: {
            trace("push", {{"op", "notification"}, {"data", valueToJson(m.data)}});
            RemoteNotificationEvent e(RemoteNotificationEvent::NOTIFICATION, "", m.data);
            dispatchEvent(e);
            break;
        }
        case Kind::Status: {
            trace("push", {{"op", "status"}, {"code", m.text}, {"level", m.level}});
            StatusEvent e(m.text, m.level);
            dispatchEvent(e);
            break;
        }
    }
}

}  // namespace rt
