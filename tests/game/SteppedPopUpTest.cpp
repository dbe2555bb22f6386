// The stepped popups' course: which clip frame each step holds, when the host hears of the
// opening and the closing, at 24 and at 30 frames a second; a close during the opening, a
// reopening, a short clip, the two rules of being active, and the host chosen by its class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "popups/SteppedPopUp.h"
#include "TestSupport.h"
#include "events/Event.h"
#include "system/IFScene.h"

namespace {

// A host scene that records what its popups tell it.
class HostBase : public rt::MovieClip, public IFScene {
public:
    void _start() override {}
    void play_loop(rt::Event&) override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
    void call_popupOpened(PopUp*) { log.push_back("opened"); }
    void call_popupClosed(PopUp*) { log.push_back("closed"); }
    void closePopUp(PopUp* p) {
        log.push_back("close");
        p->_close();
    }
    std::vector<std::string> log;
};

class RecordingHost : public HostBase {};
// A host of no registered class.
class UnknownHost : public HostBase {};

// One step of a course: o opening, O opened, c closing, - closed, then the frame held, four
// characters wide.
std::string cell(char state, int frame) { return state + std::to_string(frame) + (frame < 10 ? "  " : " "); }

class Probe : public SteppedPopUp {
public:
    Probe(Main* main, IFScene* scene, bool activeWhileClosing, const char* cls = "test.Stepped")
        : SteppedPopUp(cls, main, scene, activeWhileClosing) {}
    using SteppedPopUp::closeFromButton;
};

class SteppedPopUpTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        load(R"({ "symbols": {
          "Stepped": { "class": "test.Stepped", "frames": 22 },
          "ShortStepped": { "class": "test.ShortStepped", "frames": 20 } } })");
        main = std::make_shared<Main>(Main::Bare{});
        SteppedPopUp::registHost("RecordingHost", SteppedPopUp::hostOf<RecordingHost>());
        host = std::make_shared<RecordingHost>();
    }
    void TearDown() override {
        SteppedPopUp::unregistHost("RecordingHost");
        host.reset();
        main.reset();
        PlayerTest::TearDown();
    }
    std::shared_ptr<Probe> make(bool activeWhileClosing = true, const char* cls = "test.Stepped") {
        return rt::make<Probe>(main.get(), host.get(), activeWhileClosing, cls);
    }
    void step(PopUp& p) { p.play_loop(frame); }
    std::string course(Probe& p, int steps) {
        std::string out;
        for (int i = 0; i < steps; ++i) {
            step(p);
            out += cell("-oOc"[p.stat], p.currentFrame());
        }
        return out;
    }

    std::shared_ptr<Main> main;
    std::shared_ptr<RecordingHost> host;
    rt::Event frame{rt::Event::ENTER_FRAME};
};

TEST_F(SteppedPopUpTest, BuiltClosedHiddenAndParkedOnItsFirstFrame) {
    auto p = make();
    EXPECT_EQ(p->stat, PopUp::STAT_CLOSED);
    EXPECT_FALSE(p->visible());
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->currentFrame(), 1);
    EXPECT_EQ(p->x(), PopUp::PARK_X);
    EXPECT_EQ(p->frameCnt, 1);
    // A closed popup rests on the last frame once it is stepped.
    step(*p);
    step(*p);
    EXPECT_EQ(p->currentFrame(), 22);
    EXPECT_FALSE(p->visible());
}

struct CourseCase {
    const char* name;
    int fps;
    std::string opening;  // from _open: the steps until the popup rests
    std::string closing;  // from _close
    int openedAtStep, closedAtStep;
};

void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.name; }

class SteppedCourseTest : public SteppedPopUpTest, public ::testing::WithParamInterface<CourseCase> {};

TEST_P(SteppedCourseTest, EachStepHoldsOneFrameAndTheHostHearsTheEnds) {
    const CourseCase& c = GetParam();
    main->fps = c.fps;
    auto p = make();
    p->_open();
    EXPECT_EQ(p->currentFrame(), 2);
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->x(), 0);
    EXPECT_DOUBLE_EQ(p->alpha(), 1);
    int steps = int(c.opening.size() / 4);
    std::string seen;
    int heardAt = 0;  // the step on which the host heard of it
    for (int i = 1; i <= steps; ++i) {
        seen += course(*p, 1);
        if (!heardAt && !host->log.empty()) heardAt = i;
    }
    EXPECT_EQ(seen, c.opening);
    EXPECT_EQ(heardAt, c.openedAtStep);
    EXPECT_EQ(host->log, std::vector<std::string>{"opened"});

    p->_close();
    EXPECT_EQ(p->currentFrame(), 16);
    host->log.clear();
    seen.clear();
    heardAt = 0;
    steps = int(c.closing.size() / 4);
    for (int i = 1; i <= steps; ++i) {
        seen += course(*p, 1);
        if (!heardAt && !host->log.empty()) heardAt = i;
    }
    EXPECT_EQ(seen, c.closing);
    EXPECT_EQ(heardAt, c.closedAtStep);
    EXPECT_EQ(host->log, std::vector<std::string>{"closed"});
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(p->x(), PopUp::PARK_X);
}

std::string steps(const std::vector<std::pair<char, int>>& s) {
    std::string out;
    for (auto [state, frame] : s) out += cell(state, frame);
    return out;
}

std::vector<std::pair<char, int>> run(char state, int from, int to) {
    std::vector<std::pair<char, int>> out;
    for (int f = from; f <= to; ++f) out.emplace_back(state, f);
    return out;
}

template <class... V>
std::vector<std::pair<char, int>> join(V... parts) {
    std::vector<std::pair<char, int>> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SteppedCourseTest,
    ::testing::Values(
        // 13 opening steps show frames 2 to 14; the popup then rests on 15. Six closing steps
        // show 16 to 20 and hide it on the sixth (holding 21); it then rests on 22.
        CourseCase{"at_24", 24, steps(join(run('o', 2, 13), run('O', 14, 14), run('O', 15, 15), run('O', 15, 15))),
                   steps(join(run('c', 16, 20), run('-', 21, 21), run('-', 22, 22), run('-', 22, 22))), 13, 6},
        // 13/24 s at 30 frames a second is 16.25 steps: opened on step 17, holding 18. The
        // closing holds 16 to 22 over seven steps and hides it on the eighth.
        CourseCase{"at_30", 30, steps(join(run('o', 2, 17), run('O', 18, 18), run('O', 15, 15))),
                   steps(join(run('c', 16, 22), run('-', 22, 22), run('-', 22, 22))), 17, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteppedPopUpTest, AClosingStartedWhileOpeningCountsOnFromTheOpeningsSteps) {
    auto p = make();
    p->_open();
    course(*p, 3);
    p->_close();
    EXPECT_EQ(p->currentFrame(), 16);
    // Three steps were counted: the sixth from _open closes it.
    EXPECT_EQ(course(*p, 4), "c16 c17 -18 -22 ");

    auto late = make();
    late->_open();
    course(*late, 8);
    late->_close();
    EXPECT_EQ(course(*late, 2), "-16 -22 ");
}

TEST_F(SteppedPopUpTest, OpeningAgainRestartsFromFrameTwo) {
    for (int before : {3, 20}) {  // while opening, and while opened
        SCOPED_TRACE(before);
        auto p = make();
        p->_open();
        course(*p, before);
        p->_open();
        EXPECT_EQ(p->stat, PopUp::STAT_OPENING);
        EXPECT_EQ(p->currentFrame(), 2);
        EXPECT_EQ(course(*p, 13).substr(12 * 4), "O14 ");
    }
    auto closing = make();
    closing->_open();
    course(*closing, 14);
    closing->_close();
    course(*closing, 2);
    closing->_open();
    EXPECT_TRUE(closing->visible());
    EXPECT_EQ(closing->currentFrame(), 2);
    EXPECT_EQ(course(*closing, 1), "o2  ");
}

TEST_F(SteppedPopUpTest, AClipShorterThanTheCourseRestsOnTwentyTwoLessItsLengthHiddenAndParked) {
    auto p = make(true, "test.ShortStepped");
    p->_open();
    course(*p, 14);
    p->_close();
    course(*p, 6);
    EXPECT_EQ(course(*p, 2), "-2  -2  ");
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(p->x(), PopUp::PARK_X);
}

TEST_F(SteppedPopUpTest, ActiveWhileClosingOnlyForTheMembersThatAskForIt) {
    auto holding = make(true);
    auto plain = make(false);
    for (auto* p : {holding.get(), plain.get()}) {
        EXPECT_FALSE(p->_isActive());
        p->_open();
        EXPECT_TRUE(p->_isActive());
        course(*p, 13);
        EXPECT_TRUE(p->_isActive());
        p->_close();
    }
    EXPECT_TRUE(holding->_isActive());
    EXPECT_FALSE(plain->_isActive());
    course(*holding, 6);
    EXPECT_FALSE(holding->_isActive());
}

TEST_F(SteppedPopUpTest, TheCloseButtonsActOnlyWhileOpenedAndThroughTheHostOfTheirClass) {
    auto p = make();
    p->_open();
    p->closeFromButton();
    EXPECT_EQ(p->stat, PopUp::STAT_OPENING);
    course(*p, 13);
    host->log.clear();
    p->closeFromButton();
    EXPECT_EQ(host->log, std::vector<std::string>{"close"});
    EXPECT_EQ(p->stat, PopUp::STAT_CLOSING);
    p->closeFromButton();
    EXPECT_EQ(host->log.size(), 1u);

    // A host of a class nobody registered hears nothing and closes nothing.
    UnknownHost stranger;
    auto q = rt::make<Probe>(main.get(), &stranger, true);
    q->_open();
    course(*q, 14);
    q->closeFromButton();
    EXPECT_EQ(q->stat, PopUp::STAT_OPENED);
    EXPECT_TRUE(stranger.log.empty());
}

}  // namespace
