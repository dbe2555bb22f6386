/*
 * Checks how tokens, notifications and status reports passed to RemoteNotifier's static functions
 * reach the notifiers that have subscribed. A delivered event waits until the next tick of the
 * player, then goes to each live subscriber in the order of delivery. Notifier settings, device
 * profile and queue are shared by the whole process, so the fixture resets them after every test.
 */
#include <gtest/gtest.h>

#include "core/PlatformQueue.h"
#include "device/Capabilities.h"
#include "device/RemoteNotificationEvent.h"
#include "device/RemoteNotifier.h"
#include "device/StatusEvent.h"
#include "ServiceTestSupport.h"

using namespace rt;
using testsupport::TraceCapture;

namespace {

class NotifierTest : public ::testing::Test {
protected:
    void SetUp() override { Capabilities::setProfile("ios"); }
    void TearDown() override {
        // Clears static notifier state such as the automatic token, which would otherwise answer
        // subscriptions in later tests.
        RemoteNotifier::reset();
        Capabilities::reset();
        PlatformQueue::instance().clear();
    }
    // Every event a notifier gets, as text.
    std::shared_ptr<RemoteNotifier> make(std::vector<std::string>& seen) {
        // The listeners write into the caller's vector by reference and use its address as their
        // key, so the vector must outlive every delivery. Listening is not subscribing: the
        // returned notifier gets nothing until subscribe() is called.
        auto n = std::make_shared<RemoteNotifier>();
        n->addEventListener(RemoteNotificationEvent::TOKEN, &seen, [&seen](Event& e) {
            seen.push_back("token " + static_cast<RemoteNotificationEvent&>(e).tokenId());
        });
        n->addEventListener(RemoteNotificationEvent::NOTIFICATION, &seen, [&seen](Event& e) {
            seen.push_back("notification " + static_cast<RemoteNotificationEvent&>(e).data().get("aps").toString());
        });
        n->addEventListener(StatusEvent::STATUS, &seen, [&seen](Event& e) {
            seen.push_back("status " + static_cast<StatusEvent&>(e).code());
        });
        return n;
    }
    Player player{std::make_unique<VirtualClock>()};
};

TEST_F(NotifierTest, SupportedStylesFollowTheProfile) {
    struct Case { const char* profile; std::vector<std::string> styles; } cases[] = {
        {"windows", {}}, {"ios", {"alert", "badge", "sound"}}, {"android", {}},
    };
    for (auto& c : cases) {
        Capabilities::setProfile(c.profile);
        EXPECT_EQ(RemoteNotifier::supportedNotificationStyles(), c.styles) << c.profile;
    }
}

// Both notifiers have the same listeners and only one subscribes, so the idle one shows that the
// subscription decides who gets an event.
TEST_F(NotifierTest, SteeredEventsReachSubscribersInTheNextFrame) {
    TraceCapture push("push");
    std::vector<std::string> subscribedSeen, idleSeen;
    auto subscribed = make(subscribedSeen);
    auto idle = make(idleSeen);
    subscribed->subscribe();
    RemoteNotifier::deliverToken("a1b2c3d4");
    Value data = Value::makeObject();
    data.set("aps", Value("hello"));
    RemoteNotifier::deliverNotification(data);
    RemoteNotifier::deliverStatus("error", "no network");
    // Three deliveries have been made, but none may reach a listener from inside the delivering
    // call.
    EXPECT_TRUE(subscribedSeen.empty());
    player.tick();
    // One tick hands over all three in the order they were made. The status entry holds only the
    // code; the text "no network" is not recorded.
    EXPECT_EQ(subscribedSeen, (std::vector<std::string>{"token a1b2c3d4", "notification hello", "status error"}));
    EXPECT_TRUE(idleSeen.empty());

    std::vector<std::string> ops;
    for (auto& l : push.lines()) ops.push_back(l["op"]);
    EXPECT_EQ(ops, (std::vector<std::string>{"subscribe", "token", "notification", "status"}));
    // The token's arrival is traced, but its value must not appear in any field of any line, hence
    // the search through the whole dump.
    for (auto& l : push.lines()) EXPECT_EQ(l.dump().find("a1b2c3d4"), std::string::npos) << l.dump();

    subscribed->unsubscribe();
    RemoteNotifier::deliverToken("later");
    player.tick();
    // The count is still the three events from before, so the token sent after unsubscribe() did
    // not arrive.
    EXPECT_EQ(subscribedSeen.size(), 3u);
}

TEST_F(NotifierTest, AnAutoTokenAnswersEverySubscription) {
    RemoteNotifier::setAutoToken("fixed-token");
    std::vector<std::string> seen;
    auto n = make(seen);
    // With an automatic token set, subscribing is enough: the token event comes in the next tick
    // without a deliverToken call.
    n->subscribe();
    player.tick();
    EXPECT_EQ(seen, std::vector<std::string>{"token fixed-token"});

    // An empty optional switches the automatic answer off, so the next subscription brings no
    // token of its own and "x" is the only new event.
    RemoteNotifier::setAutoToken(std::nullopt);
    std::vector<std::string> goneSeen;
    auto gone = make(goneSeen);
    gone->subscribe();
    RemoteNotifier::deliverToken("x");
    gone.reset();  // a notifier dropped before delivery is skipped
    player.tick();
    // The first notifier is still subscribed, so it receives "x" even though the other subscriber
    // disappeared between the delivery call and the tick.
    EXPECT_EQ(seen, (std::vector<std::string>{"token fixed-token", "token x"}));
    EXPECT_TRUE(goneSeen.empty());
}

}  // namespace
