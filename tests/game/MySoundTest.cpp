// One sound: fades by slots of playback, repetition by restart, pause and resume at the kept
// position, the envelope, and what happens when the platform has no channel left.
#include <gtest/gtest.h>

#include <functional>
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
    "tune":  {"wave":"triangle","pitch":220,"length":3000,"loop":true},
    "long":  {"wave":"sine","pitch":330,"length":2000},
    "loop1s":{"wave":"triangle","pitch":110,"length":1000,"loop":true},
    "fx":    {"wave":"square","pitch":880,"length":200}}})";

class MySoundTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        rt::SoundLibrary::instance().clear();
        rt::SoundLibrary::instance().loadText("test.json", kSounds);
        useFps(25);  // 40 ms a frame, exact in binary
    }
    void TearDown() override {
        manager.reset();
        rt::SoundLibrary::instance().clear();
        rt::Trace::instance().setKeepWindow(false);
        PlayerTest::TearDown();
    }

    // A fresh run at this frame rate, with a fresh manager.
    void useFps(double fps) {
        manager.reset();
        rt::SoundMixer::reset();
        player.reset();
        player = std::make_unique<rt::Player>(std::make_unique<rt::VirtualClock>(), 640, 1120, fps);
        rt::Trace::instance().reset();
        rt::Trace::instance().setKeepWindow(true);
        manager = std::make_unique<MySoundManager>();
    }

    std::vector<Json> soundLines(const std::string& asset) const {
        std::vector<Json> out;
        for (const auto& line : rt::Trace::instance().window())
            if (line["ev"] == "sound" && line["asset"] == asset) out.push_back(line);
        return out;
    }
    // Every volume the asset was given: at each play and at each change.
    std::vector<double> volumes(const std::string& asset) const {
        std::vector<double> out;
        for (const auto& line : soundLines(asset))
            if (line["op"] == "play" || line["op"] == "volume") out.push_back(line["volume"].get<double>());
        return out;
    }
    std::vector<double> starts(const std::string& asset) const {
        std::vector<double> out;
        for (const auto& line : soundLines(asset))
            if (line["op"] == "play") out.push_back(line["start"].get<double>());
        return out;
    }
    std::uint64_t lastLineTick(const std::string& asset) const {
        auto lines = soundLines(asset);
        return lines.empty() ? 0 : lines.back()["f"].get<std::uint64_t>();
    }

    std::unique_ptr<MySoundManager> manager;
};

void expectVolumes(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " #" << i;
}

// Fade steps of a volume v in tenths: v * from/10, ..., v * to/10.
std::vector<double> tenths(double v, int from, int to) {
    std::vector<double> out;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) out.push_back(v * i / 10);
    return out;
}

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(MySoundTest, FadesStepOncePerSlotOfPlayback) {
    const std::string A = "BGM_A";
    struct Case {
        const char* what;
        double fps;
        std::function<void()> run;
        std::vector<double> volumes;  // as applied to the channel, the play's own first
        bool playingAtEnd;
        std::uint64_t lastTick;  // the frame of the last step (0: not checked)
    };
    auto& m = manager;
    const Case cases[] = {
        {"fade-in over 1000 ms: ten steps, the last one the default volume", 25,
         [&] { m->playFadeBGM(A, 1000); ticks(30); },
         std::vector<double>{0} + tenths(0.7, 1, 10), true, 23},
        {"fade-out over 1000 ms: nine steps down, the tenth stops", 25,
         [&] { m->playBGM(A); ticks(10); m->stopFadeBGM(1000); ticks(30); },
         std::vector<double>{0.7} + tenths(0.7, 9, 1), false, 33},
        {"fade-in under 100 ms: the first step completes it", 25,
         [&] { m->playFadeBGM(A, 50); ticks(5); },
         {0, 0.7}, true, 1},
        {"fade-out under 100 ms: the first step stops", 25,
         [&] { m->playBGM(A); ticks(3); m->stopFadeBGM(50); ticks(5); },
         {0.7}, false, 4},
        {"fade-in asked while muted: no fade, the default volume once unmuted", 25,
         [&] { m->volOffBGM(); m->playFadeBGM(A, 1000); ticks(10); m->volOnBGM(); ticks(30); },
         {0, 0.7}, true, 10},
        {"muted in the middle of a fade-in: it stands still, then goes on from the step reached", 25,
         [&] {
             m->playFadeBGM(A, 1000);
             ticks(6);
             m->volOffBGM();
             ticks(10);
             m->volOnBGM();
             ticks(30);
         },
         std::vector<double>{0} + tenths(0.7, 1, 3) + std::vector<double>{0} + tenths(0.7, 3, 10), true, 0},
        {"fade-out asked while muted: starts at 0 and ends only after unmuting", 25,
         [&] {
             m->playBGM(A);
             m->volOffBGM();
             m->stopFadeBGM(1000);
             ticks(40);
             m->volOnBGM();
             ticks(40);
         },
         // the play, muting, unmuting at the step reached (0), nine silent steps
         std::vector<double>{0.7} + std::vector<double>(11, 0.0), false, 0},
        {"paused in the middle of a fade-in: resumes at the step reached and finishes", 25,
         [&] {
             m->playFadeBGM(A, 1000);
             ticks(8);
             m->chudanBGM();
             ticks(10);
             m->rePlayBGM();
             ticks(30);
         },
         std::vector<double>{0} + tenths(0.7, 1, 4) + tenths(0.7, 4, 10), true, 0},
        {"frames slower than a slot: one step a frame, so the fade lasts longer", 5,
         [&] { m->playFadeBGM(A, 1000); ticks(12); },
         std::vector<double>{0} + tenths(0.7, 1, 10), true, 10},
        {"fade-out during a fade-in: starts from the volume reached", 25,
         [&] { m->playFadeBGM(A, 1000); ticks(11); m->stopFadeBGM(1000); ticks(40); },
         std::vector<double>{0} + tenths(0.7, 1, 5) + tenths(0.35, 9, 1), false, 0},
    };
    for (const auto& c : cases) {
        useFps(c.fps);
        manager->addBGM(A, "tune", 0, 30000, 0.7);
        c.run();
        expectVolumes(volumes("tune"), c.volumes, c.what);
        EXPECT_EQ(manager->mySoundBGMArr[A]->playFlg, c.playingAtEnd) << c.what;
        EXPECT_EQ(manager->nowBGM == A, c.playingAtEnd) << c.what;
        if (c.lastTick) {
            EXPECT_EQ(lastLineTick("tune"), c.lastTick) << c.what;
        }
    }
}

TEST_F(MySoundTest, RepeatsByStartingAgainAtTheOffsetUntilTheLastPlay) {
    // loop1s lasts 1000 ms: from a 500 ms offset a play takes 13 frames of 40 ms.
    struct Case { int plays; double offset; int frames; std::vector<double> starts; bool playingAtEnd; } cases[] = {
        {1, 500, 40, {500}, false},
        {30000, 500, 40, {500, 500, 500, 500}, true},
        {3, 0, 200, {0, 0, 0}, false},
        {0, 0, 60, {0}, false},  // fewer than one play is one play
    };
    for (const auto& c : cases) {
        useFps(25);
        manager->addSE("SE_L", "loop1s", c.offset, c.plays, 1.0, true);
        manager->playSE("SE_L");
        ticks(c.frames);
        EXPECT_EQ(starts("loop1s"), c.starts) << c.plays << " plays from " << c.offset;
        EXPECT_EQ(manager->mySoundSEArr["SE_L"]->playFlg, c.playingAtEnd) << c.plays << " plays";
    }
}

TEST_F(MySoundTest, ResumesAtTheWholeMillisecondOfTheFirstPause) {
    // 27.6 ms in and 24 frames later the position is 987.6 ms.
    manager->addSE("SE_L", "long", 27.6, 30000, 1.0, true);
    manager->playSE("SE_L");
    ticks(24);
    manager->chudanSEAll();
    ticks(5);
    manager->chudanSEAll();  // paused already: keeps the first position
    MySound& s = *manager->mySoundSEArr["SE_L"];
    EXPECT_TRUE(s.chudanFlg);
    EXPECT_EQ(s.chudan_position, 987);
    manager->rePlaySEAll();
    // The rest of the asset from 987 ms is 1013 ms: 26 frames; the next play starts at the offset.
    ticks(26);
    EXPECT_EQ(starts("long"), (std::vector<double>{27.6, 987, 27.6}));
}

TEST_F(MySoundTest, WithoutAChannelTheSoundCountsAsNotPlaying) {
    // Ids on one asset each have their own channel, so 33 of them exhaust the platform's 32.
    for (int i = 0; i < 33; ++i) manager->addSE("SE_" + std::to_string(i), "fx", 0, 30000, 1.0, true);
    manager->addBGM("BGM_A", "tune", 0, 30000, 1.0);
    for (int i = 0; i < 32; ++i) manager->playSE("SE_" + std::to_string(i));
    manager->playSE("SE_32");
    manager->playFadeBGM("BGM_A", 1000);
    MySound& effect = *manager->mySoundSEArr["SE_32"];
    MySound& tune = *manager->mySoundBGMArr["BGM_A"];
    EXPECT_FALSE(effect.playFlg);
    EXPECT_FALSE(tune.playFlg);
    EXPECT_EQ(effect.soundChannel, nullptr);

    // Steps, pauses, resumes and stops find nothing to act on.
    ticks(3);
    manager->chudanSEAll();
    manager->rePlaySEAll();
    manager->stopSE("SE_32");
    EXPECT_FALSE(effect.chudanFlg);
    EXPECT_EQ(effect.chudan_position, -1);
    EXPECT_EQ(rt::SoundMixer::playingCount(), 32u);
    // The tune stays current; a fade-out of it ends at once, as for a paused tune.
    EXPECT_EQ(manager->nowBGM, "BGM_A");
    manager->stopFadeBGM(1000);
    EXPECT_EQ(manager->nowBGM, "");

    // Once a channel is free the id plays again.
    manager->stopSE("SE_0");
    manager->playSE("SE_32");
    EXPECT_TRUE(effect.playFlg);
}

TEST_F(MySoundTest, EnvelopeJoinsItsPointsAndHoldsTheLastSlotPastItsEnd) {
    // fx lasts 200 ms: slots 0 to 2.
    manager->addSE("SE_E", "fx", 0, 1, 1.0, true);
    manager->startVolSE("SE_E", 0.0);
    manager->endVolSE("SE_E", 1.0);
    MySound& s = *manager->mySoundSEArr["SE_E"];
    EXPECT_TRUE(s.loopFlg);
    expectVolumes(s.volumeArr, {0.0, 0.5, 1.0}, "start 0, end 1");
    manager->insertVolSE("SE_E", 40, 0.2);  // raised to 100 ms: slot 1
    expectVolumes(s.volumeArr, {0.0, 0.2, 1.0}, "a point at slot 1");
    EXPECT_EQ(s.posArr, (std::vector<int>{0, 1, 2}));

    manager->playSE("SE_E");
    ticks(6);
    expectVolumes(volumes("fx"), {0.0, 0.2, 1.0}, "played along its envelope");

    // With a start offset the positions reach slots beyond the last one the envelope has.
    useFps(25);
    manager->addSE("SE_O", "long", 1500, 1, 1.0, true);  // 5 slots from the offset, positions up to slot 20
    manager->startVolSE("SE_O", 1.0);
    manager->endVolSE("SE_O", 0.0);
    manager->playSE("SE_O");
    ticks(14);
    auto applied = volumes("long");
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back(), 0.0);
}
