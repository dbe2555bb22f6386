// The popup stacking rule over a list with empty slots: who is sent behind or brought to the
// front when a popup opens or finishes closing, and in which order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "popups/PopUp.h"
#include "popups/PopupHost.h"
#include "TestSupport.h"

namespace {

using Log = std::vector<std::string>;

class LoggingPop : public PopUp {
public:
    LoggingPop(std::string name, Log& log) : PopUp("", nullptr, nullptr), label(std::move(name)), log(log) {}
    void toHaimen() override { log.push_back(label + " behind"); }
    void toSaizenmen() override { log.push_back(label + " front"); }
    // Stands for the closing having run its steps.
    void finishClosing() { stat = STAT_CLOSED; }

    std::string label;
    Log& log;
};

class PopupHostTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        for (const char* name : {"a", "b", "c"}) pops.push_back(std::make_shared<LoggingPop>(name, log));
        // An empty slot between b and c, as the play scene's table has.
        slots = {pops[0].get(), pops[1].get(), nullptr, pops[2].get()};
    }
    void openAll(std::initializer_list<int> which) {
        for (int i : which) pops[std::size_t(i)]->_open();
        log.clear();
    }

    Log log;
    std::vector<std::shared_ptr<LoggingPop>> pops;
    std::vector<PopUp*> slots;
    PopupHost host{[this] { return slots; }};
};

TEST_F(PopupHostTest, OpeningOnTopSendsTheActiveOnesBelowBehindNearestFirst) {
    openAll({0, 1});
    EXPECT_TRUE(host.open(pops[2].get()));
    EXPECT_EQ(log, (Log{"b behind", "a behind"}));
}

TEST_F(PopupHostTest, OpeningUnderAnActiveOneSendsOnlyTheNewOneBehind) {
    openAll({2});
    EXPECT_TRUE(host.open(pops[0].get()));
    EXPECT_TRUE(pops[0]->_isActive());
    EXPECT_EQ(log, Log{"a behind"});
}

TEST_F(PopupHostTest, TheFrontOneClosingBringsTheNearestActiveOneForward) {
    openAll({0, 1, 2});
    pops[2]->finishClosing();
    EXPECT_TRUE(host.closed(pops[2].get()));
    EXPECT_EQ(log, Log{"b front"});
}

TEST_F(PopupHostTest, OneClosingUnderAnActiveOneStaysBehind) {
    openAll({0, 1, 2});
    pops[1]->finishClosing();
    EXPECT_TRUE(host.closed(pops[1].get()));
    EXPECT_EQ(log, Log{"b behind"});
}

TEST_F(PopupHostTest, APopupOutOfTheListIsLeftAlone) {
    LoggingPop stranger("x", log);
    EXPECT_FALSE(host.open(&stranger));
    EXPECT_FALSE(host.open(nullptr));
    EXPECT_FALSE(host.closed(&stranger));
    EXPECT_FALSE(stranger._isActive());
    EXPECT_EQ(host.indexOf(nullptr), -1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(host.anyActive());
}

}  // namespace
