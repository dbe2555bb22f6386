// The manager: the current tune through plays, pauses and fades, effects on their own
// channels, muting tunes and effects apart, and registration.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "media/SoundLibrary.h"
#include "media/SoundMixer.h"
#include "system/MySound.h"
#include "system/MySoundManager.h"

using rt::Json;

namespace {

constexpr const char* kSounds = R"({"sounds":{
    "tuneA": {"wave":"triangle","pitch":220,"length":3000,"loop":true},
    "tuneB": {"wave":"triangle","pitch":330,"length":3000,"loop":true},
    "fx":    {"wave":"square","pitch":880,"length":600},
    "fx2":   {"wave":"saw","pitch":440,"length":600}}})";

// Plays a small set of tunes and effects on a virtual clock and checks the manager through its
// tables, its channels and the trace. The player runs at 25 frames a second, so a tick is 40 ms,
// and the positions expected in the tests follow from that: five ticks are 200 ms.
class MySoundManagerTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        rt::SoundLibrary::instance().clear();
        rt::SoundLibrary::instance().loadText("test.json", kSounds);
        player = std::make_unique<rt::Player>(std::make_unique<rt::VirtualClock>(), 640, 1120, 25);
        rt::Trace::instance().setKeepWindow(true);
        freshManager();
    }
    // The manager goes first, while the library and the player its sounds were used with are still
    // there.
    void TearDown() override {
        manager.reset();
        rt::SoundLibrary::instance().clear();
        rt::Trace::instance().setKeepWindow(false);
        PlayerTest::TearDown();
    }

    // Starts a case from nothing: the old manager is dropped before the mixer is reset, and mark()
    // makes the trace window begin here, so that soundLines counts the lines of the current case.
    // The loops over cases rely on this.
    void freshManager() {
        manager.reset();
        rt::SoundMixer::reset();
        rt::Trace::instance().mark();
        manager = std::make_unique<MySoundManager>();
        manager->addBGM("A", "tuneA", 0, 30000, 0.7);
        manager->addBGM("B", "tuneB", 0, 30000, 1.0);
        manager->addSE("SE_X", "fx", 0, 1, 0.5, true);
        manager->addSE("SE_Y", "fx", 0, 1, 1.0, true);  // the same asset as SE_X
        manager->addSE("SE_Z", "fx2", 100, 1, 1.0, true);
    }

    // Runs a script of tune operations: "play A", "fade A 1000", "stop", "out 1000",
    // "pause", "resume", "mute", "unmute", "tick 5", separated by ';'.
    void run(const std::string& script) {
        // Splits at ';' and reads each step with >>, which skips the blank after the separator.
        // FAIL can be used here because run returns nothing; it ends the script at the unknown
        // step.
        std::istringstream steps(script);
        std::string step;
        while (std::getline(steps, step, ';')) {
            std::istringstream in(step);
            std::string op, id;
            in >> op;
            if (op == "play") { in >> id; manager->playBGM(id); }
            else if (op == "fade") { int ms; in >> id >> ms; manager->playFadeBGM(id, ms); }
            else if (op == "stop") manager->stopBGM();
            else if (op == "out") { int ms; in >> ms; manager->stopFadeBGM(ms); }
            else if (op == "pause") manager->chudanBGM();
            else if (op == "resume") manager->rePlayBGM();
            else if (op == "mute") manager->volOffBGM();
            else if (op == "unmute") manager->volOnBGM();
            else if (op == "tick") { int n; in >> n; ticks(n); }
            else FAIL() << "unknown step '" << step << "'";
        }
    }
    // "P" playing, "Z" paused, "-" stopped.
    std::string state(const std::string& id) {
        // at() throws for an id that is not registered, where [] would add an empty entry.
        const MySound& s = *manager->mySoundBGMArr.at(id);
        return s.playFlg ? "P" : s.chudanFlg ? "Z" : "-";
    }
    // Lines are found by asset and not by id, so those of SE_X and SE_Y, which share fx, are
    // counted together.
    std::vector<Json> soundLines(const std::string& asset, const std::string& op) const {
        std::vector<Json> out;
        for (const auto& line : rt::Trace::instance().window())
            if (line["ev"] == "sound" && line["asset"] == asset && line["op"] == op) out.push_back(line);
        return out;
    }
    double volumeOf(const std::string& id, bool tune = false) {
        auto& table = tune ? manager->mySoundBGMArr : manager->mySoundSEArr;
        return table.at(id)->channelVolume();
    }

    std::unique_ptr<MySoundManager> manager;
};

}  // namespace

TEST_F(MySoundManagerTest, TheCurrentTuneThroughPlaysPausesAndFades) {
    // Each row gives the script, the id left in nowBGM, the states of A and B, and the number of
    // play lines A has in the trace. A resume starts the sound again and adds a play line; a play
    // of the current tune, running or paused, adds none. A fade-out over 1000 ms ends within 25
    // ticks, so tick 5 leaves it running and tick 40 is enough to finish it.
    struct Case { const char* script; const char* now; const char* a; const char* b; std::size_t playsOfA; } cases[] = {
        {"play A", "A", "P", "-", 1},
        {"play A; play B", "B", "-", "P", 1},
        {"play A; tick 5; play A", "A", "P", "-", 1},  // the current tune is not restarted
        {"fade A 1000; play A", "A", "P", "-", 1},
        {"play A; stop", "", "-", "-", 1},
        // A fade-out goes on, and stops the tune, whatever a play of it says meanwhile.
        {"play A; out 1000; tick 5; play A; tick 40", "", "-", "-", 1},
        {"play A; out 1000; tick 5", "A", "P", "-", 1},
        // A paused tune stays paused when it is played, until it is resumed.
        {"play A; pause; play A", "A", "Z", "-", 1},
        {"play A; pause; play A; resume", "A", "P", "-", 2},
        {"play A; pause; pause; resume", "A", "P", "-", 2},
        // Another tune drops the paused one for good.
        {"play A; pause; play B; resume", "B", "-", "P", 1},
        {"play A; pause; out 1000", "", "-", "-", 1},
        {"play A; pause; stop; resume", "", "-", "-", 1},
        // Without a current tune these do nothing.
        {"out 1000; pause; resume; stop; tick 3", "", "-", "-", 0},
        {"play A; stop; resume; pause; out 1000", "", "-", "-", 1},
        // A muted fade-out stands still; once unmuted it takes its steps and stops the tune.
        {"play A; mute; out 1000; tick 40; play A", "A", "P", "-", 1},
        {"play A; mute; out 1000; tick 40; play A; unmute; tick 40", "", "-", "-", 1},
        {"play A; out 1000; tick 40; play A", "A", "P", "-", 2},  // ended: a play starts it again
    };
    for (const auto& c : cases) {
        freshManager();
        run(c.script);
        EXPECT_EQ(manager->nowBGM, c.now) << c.script;
        EXPECT_EQ(state("A"), c.a) << c.script;
        EXPECT_EQ(state("B"), c.b) << c.script;
        EXPECT_EQ(soundLines("tuneA", "play").size(), c.playsOfA) << c.script;
    }
}

TEST_F(MySoundManagerTest, EachEffectHasItsOwnChannelAndRestartsOnReplay) {
    manager->playSE("SE_X");
    ticks(5);
    manager->playSE("SE_Y");  // the same asset, side by side
    ticks(5);
    EXPECT_EQ(rt::SoundMixer::playingCount(), 2u);
    // Ten ticks of 40 ms since SE_X started make 400. SE_Y started five ticks later, so it stands
    // at 200 below, untouched by the restart of SE_X.
    EXPECT_DOUBLE_EQ(manager->mySoundSEArr["SE_X"]->soundChannel->position(), 400);

    manager->playSE("SE_X");  // cut off and started again at its offset
    EXPECT_EQ(soundLines("fx", "stop").size(), 1u);
    EXPECT_DOUBLE_EQ(manager->mySoundSEArr["SE_X"]->soundChannel->position(), 0);
    EXPECT_DOUBLE_EQ(manager->mySoundSEArr["SE_Y"]->soundChannel->position(), 200);
    manager->playSE("SE_Z");
    // The play begins at the offset of 100 ms that SE_Z was registered with.
    EXPECT_EQ(soundLines("fx2", "play").back()["start"], 100);
}

TEST_F(MySoundManagerTest, PausedEffectsResumeUnlessStoppedMeanwhile) {
    manager->playSE("SE_X");
    manager->playSE("SE_Z");
    ticks(5);
    // SE_Z is stopped before the pause, so the pause has nothing of it to keep and the resume
    // leaves it alone.
    manager->stopSE("SE_Z");
    manager->chudanSEAll();
    manager->rePlaySEAll();
    // Only the effect that was playing comes back, where it was.
    ASSERT_EQ(soundLines("fx", "play").size(), 2u);
    EXPECT_EQ(soundLines("fx", "play").back()["start"], 200);
    EXPECT_EQ(soundLines("fx2", "play").size(), 1u);

    // Stopping while paused drops the kept position, so this second resume starts nothing and the
    // fx plays stay at 2.
    manager->chudanSEAll();
    manager->stopSEAll();
    manager->rePlaySEAll();
    EXPECT_EQ(soundLines("fx", "play").size(), 2u);
    EXPECT_EQ(rt::SoundMixer::playingCount(), 0u);
}

TEST_F(MySoundManagerTest, TunesAndEffectsMuteApart) {
    // All four combinations are run, so a mute that reached into the other table would show up as
    // a wrong 0. The values 0.7 and 0.5 are the registered volumes.
    struct Case { bool muteTunes, muteEffects; double tune, effect; } cases[] = {
        {false, false, 0.7, 0.5},
        {true, false, 0.0, 0.5},
        {false, true, 0.7, 0.0},
        {true, true, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        freshManager();
        manager->playBGM("A");
        manager->playSE("SE_X");
        if (c.muteTunes) manager->volOffBGM();
        if (c.muteEffects) manager->volOffSE();
        EXPECT_EQ(volumeOf("A", true), c.tune) << c.muteTunes << c.muteEffects;
        EXPECT_EQ(volumeOf("SE_X"), c.effect) << c.muteTunes << c.muteEffects;
        // Plays started while muted stay silent; unmuting gives the default volumes at once.
        manager->playSE("SE_Y");
        EXPECT_EQ(volumeOf("SE_Y"), c.muteEffects ? 0.0 : 1.0);
        // Both are unmuted in every round, even where nothing was muted, and there the volumes
        // have to stay as they were.
        manager->volOnBGM();
        manager->volOnSE();
        EXPECT_EQ(volumeOf("A", true), 0.7);
        EXPECT_EQ(volumeOf("SE_X"), 0.5);
        EXPECT_EQ(volumeOf("SE_Y"), 1.0);
    }
}

TEST_F(MySoundManagerTest, UnmutingAPausedTuneLeavesItsVolumeToTheResume) {
    manager->playFadeBGM("A", 1000);
    // The fade takes one step per 100 ms slot of playback, beginning in the first slot: at ticks
    // 1, 3 and 5 (40, 120 and 200 ms), which gives 0.7 * 3 / 10.
    ticks(6);  // three steps: 0.21
    manager->chudanBGM();
    manager->volOffBGM();
    manager->volOnBGM();
    // A paused tune has no channel, so unmuting has nothing to set; the resume makes a new channel
    // and gives it the volume of the step reached.
    EXPECT_EQ(manager->mySoundBGMArr["A"]->soundChannel, nullptr);
    manager->rePlayBGM();
    EXPECT_NEAR(volumeOf("A", true), 0.21, 1e-9);
}

TEST_F(MySoundManagerTest, RegistrationKeepsTheFirstAndCapsTheVolume) {
    // None of these values may take hold: SE_X keeps fx, 0.5 and 0 from freshManager.
    manager->addSE("SE_X", "fx2", 300, 5, 2.0, true);  // already registered
    manager->addSE("", "fx", 0, 1, 1.0, true);
    // 3.0 is above the cap, so VOLME_250 is stored instead.
    manager->addSE("SE_Loud", "fx", 0, 1, 3.0, false);
    manager->addBGM("SE_X", "tuneB", 0, 1, 1.0);  // the tune table is a table of its own
    const MySound& x = *manager->mySoundSEArr["SE_X"];
    EXPECT_EQ(x.SoundClass, "fx");
    EXPECT_EQ(x.defVol, 0.5);
    EXPECT_EQ(x.startTime, 0);
    // count() is used because [] would itself create the entry that must not exist.
    EXPECT_EQ(manager->mySoundSEArr.count(""), 0u);
    EXPECT_EQ(manager->mySoundSEArr["SE_Loud"]->defVol, MySoundManager::VOLME_250);
    EXPECT_FALSE(manager->mySoundSEArr["SE_Loud"]->sound.has_value());  // no preload
    EXPECT_EQ(manager->mySoundBGMArr.count("SE_X"), 1u);
}

TEST_F(MySoundManagerTest, IdsThatAreNotRegisteredDoNothing) {
    manager->playBGM("A");
    // Playing another registered tune stops the current one; an unknown id must not get that far,
    // so A goes on and stays in nowBGM.
    manager->playBGM("nothing");
    manager->playFadeBGM("nothing", 1000);
    manager->playSE("nothing");
    manager->stopSE("nothing");
    manager->startVolSE("nothing", 1);
    manager->clearBGM("nothing");
    EXPECT_EQ(manager->nowBGM, "A");
    EXPECT_EQ(state("A"), "P");
}

TEST_F(MySoundManagerTest, ClearingTheCurrentTuneStopsItAndItsNextPlayMakesTheAssetAgain) {
    manager->playBGM("A");
    manager->clearBGM("A");
    EXPECT_EQ(manager->nowBGM, "");
    // Clearing empties the sound but keeps the registration, so the entry can still be read and
    // played later.
    EXPECT_FALSE(manager->mySoundBGMArr["A"]->sound.has_value());
    manager->clearSEAll();
    // SE_X was preloaded and has just been cleared, so this play has to make its asset again.
    manager->playSE("SE_X");
    EXPECT_TRUE(manager->mySoundSEArr["SE_X"]->playFlg);
}
