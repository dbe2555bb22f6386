#pragma once
// The push-notification service, as a stand-in. Which styles it supports comes from the
// device profile (alert, badge and sound on ios; none elsewhere). Nothing reaches it from
// outside, so the runner and the tests steer it: a token, a notification or a status is sent
// to every notifier subscribed at that moment, in the next frame. Traced as "push", with the
// token masked.
//
// Hold it in a shared_ptr to subscribe.
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "events/EventDispatcher.h"

namespace rt {

class RemoteNotifier : public EventDispatcher {
public:
    static std::vector<std::string> supportedNotificationStyles();

    RemoteNotifier() = default;
    ~RemoteNotifier() override;

    void subscribe();
    void unsubscribe();
    bool subscribed() const { return subscribed_; }

    static void deliverToken(const std::string& token);
    static void deliverNotification(const Value& data);
    static void deliverStatus(const std::string& code, const std::string& level);
    // When set, every subscribe is answered with this token in the next frame.
    static void setAutoToken(std::optional<std::string> token);
    // No auto token and no subscriptions (tests).
    static void reset();

    std::string traceClassName() const override { return "RemoteNotifier"; }

private:
    enum class Kind { Token, Notification, Status };
    struct Message {
        Kind kind;
        std::string text;   // the token, or the status code
        std::string level;  // status only
        Value data;         // notification only
    };
    static void send(const Message& message);
    void deliver(const Message& message);

    bool subscribed_ = false;
};

}  // namespace rt
