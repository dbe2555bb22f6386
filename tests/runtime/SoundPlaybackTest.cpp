/*
 * Checks sound playback on a virtual clock, without a real audio device. A test plays an asset
 * from a small table loaded in SetUp, then either ticks the player, which moves positions and
 * delivers completions, or calls the mixer for samples and compares them with the asset's own.
 * Mixer, sound library and trace are shared by the whole process, so the fixture resets them after
 * each test. The last two tests switch the output to SDL, where the audio thread takes the place
 * of the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/PlatformQueue.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "media/SoundLibrary.h"
#include "media/SoundMixer.h"
#include "player/Player.h"
#include "trace/Trace.h"

using namespace rt;

namespace {

// 25 frames a second: 40 ms a tick, exact in binary, so positions compare exactly.
class SoundPlayback : public ::testing::Test {
protected:
    // Three assets with distinct uses: "tone" lasts 1000 ms with no attack or release, "short"
    // ends within three ticks, and "hum" is marked as looping. The trace keeps its window of lines
    // because soundLines reads them back from there.
    void SetUp() override {
        SoundLibrary::instance().loadText("test.json", R"({"sounds":{
            "tone":  {"pitch":440,"length":1000,"volume":0.8,"envelope":{"attack":0,"release":0}},
            "short": {"wave":"saw","pitch":300,"length":100},
            "hum":   {"wave":"triangle","pitch":110,"length":400,"loop":true}}})");
        player_ = std::make_unique<Player>(std::make_unique<VirtualClock>(), 640, 1120, 25);
        Trace::instance().setKeepWindow(true);
    }
    // The mixer is reset first, so no channel is left when the player and the sound table go.
    void TearDown() override {
        SoundMixer::reset();
        player_.reset();
        PlatformQueue::instance().clear();
        SoundLibrary::instance().clear();
        Trace::instance().setKeepWindow(false);
        Trace::instance().reset();
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) player_->tick();
    }
    // The ticks at which the channel heard soundComplete.
    std::shared_ptr<std::vector<std::uint64_t>> completions(SoundChannel& ch) {
        // Shared between the listener and the test, so the list stays valid for whichever of them
        // lasts longer.
        auto heard = std::make_shared<std::vector<std::uint64_t>>();
        ch.addEventListener(Event::SOUND_COMPLETE, this,
                            [this, heard](Event&) { heard->push_back(player_->tickCount()); });
        return heard;
    }
    std::vector<Json> soundLines() const {
        std::vector<Json> lines;
        for (const auto& line : Trace::instance().window())
            if (line["ev"] == "sound") lines.push_back(line);
        return lines;
    }
    // Samples are interleaved, left then right, so the buffer holds two floats a frame while mix
    // is given the number of frames. Each call moves the channels on: a second call continues
    // where the first ended.
    std::vector<float> mixed(double ms) {
        std::vector<float> out(framesForMs(ms) * 2);
        SoundMixer::mix(out.data(), out.size() / 2);
        return out;
    }

    std::unique_ptr<Player> player_;
};

}  // namespace

TEST_F(SoundPlayback, PositionFollowsTheVirtualClockAndRestartsAtEachLoop) {
    // `loops` is the number of plays, with 0 meaning one. From 600 each play lasts 400 ms: 9 ticks
    // are 360 ms and give 960, 10 ticks are 400 ms and give 600 again, 12 ticks give 680. From 0
    // with two plays, 30 ticks are 1200 ms, which is 200 into the second.
    struct Case { int ticksBefore; double start; int loops; int ticks; double position; } cases[] = {
        {0, 0, 0, 5, 200},
        {3, 0, 0, 5, 200},      // counted from the play, not from the start of the run
        {0, 250, 0, 5, 450},
        {0, 600, 3, 9, 960},
        {0, 600, 3, 10, 600},   // each play of 400 ms starts again from 600
        {0, 600, 3, 12, 680},
        {0, 0, 2, 30, 200},
        {0, 600, 3, 30, 1000},  // all three plays are over: the end of the asset
        {0, 0, 0, 40, 1000},
    };
    // The clock is not set back between cases, so positions have to be relative to each play.
    for (auto& c : cases) {
        ticks(c.ticksBefore);
        auto ch = Sound("tone").play(c.start, c.loops);
        ASSERT_TRUE(ch);
        EXPECT_EQ(ch->position(), c.start);
        ticks(c.ticks);
        EXPECT_DOUBLE_EQ(ch->position(), c.position) << c.start << " x" << c.loops << " after " << c.ticks;
        ch->stop();
    }
}

TEST_F(SoundPlayback, SoundCompleteComesOnceAfterTheLastPlayBetweenFrames) {
    // Ticks are the total length divided by 40 ms: one play of the tone takes 25, two take 50, and
    // three plays from 600 take 1200 ms, so 30. Loops of 0, 1 and -3 all mean a single play. A
    // start right at the end leaves nothing to play and completes on the next tick.
    struct Case { double start; int loops; std::uint64_t tick; } cases[] = {
        {0, 0, 25}, {0, 1, 25}, {0, -3, 25}, {0, 2, 50}, {600, 3, 30}, {1000, 0, 1},
    };
    for (auto& c : cases) {
        std::uint64_t begin = player_->tickCount();
        auto ch = Sound("tone").play(c.start, c.loops);
        ASSERT_TRUE(ch);
        auto heard = completions(*ch);
        // Longer than the longest case of 50 ticks, so a second completion would be seen as well.
        ticks(60);
        ASSERT_EQ(heard->size(), 1u) << c.start << " x" << c.loops;
        EXPECT_EQ((*heard)[0] - begin, c.tick) << c.start << " x" << c.loops;
        EXPECT_FALSE(ch->playing());
        EXPECT_EQ(ch->position(), 1000);
    }
}

TEST_F(SoundPlayback, ItPlaysOnWhenNobodyHoldsTheChannel) {
    // The returned channel is dropped at once; the mixer alone keeps it going.
    Sound("short").play();
    EXPECT_EQ(SoundMixer::playingCount(), 1u);
    ticks(2);
    EXPECT_EQ(SoundMixer::playingCount(), 1u);
    // Two ticks are 80 of the 100 ms; the third brings the clock to 120 and ends the sound.
    ticks(1);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    // One more tick, to show that nothing follows the "play" and "complete" lines.
    ticks(1);
    ASSERT_EQ(soundLines().size(), 2u);
    EXPECT_EQ(soundLines()[1]["op"], "complete");
}

TEST_F(SoundPlayback, StopSendsNothingAndKeepsThePointReached) {
    auto ch = Sound("tone").play(100, 2);
    auto heard = completions(*ch);
    ticks(5);
    ch->stop();
    // The two plays from 100 last 1800 ms, so 60 more ticks, 2400 ms, would have brought the
    // completion if the channel were still running.
    ticks(60);
    EXPECT_TRUE(heard->empty());
    // The start of 100 plus 5 ticks of 40 ms; it no longer moves after the stop.
    EXPECT_EQ(ch->position(), 300);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

TEST_F(SoundPlayback, AChannelStoppedByAnotherChannelsCompletionInTheSameFrameHearsNothing) {
    auto first = Sound("short").play();
    auto second = Sound("short").play();
    auto heardSecond = completions(*second);
    // Both sounds end on the same tick. The first one's handler stops the second before its own
    // event is sent, and the stop must still hold that event back.
    first->addEventListener(Event::SOUND_COMPLETE, this, [second](Event&) { second->stop(); });
    ticks(10);
    EXPECT_TRUE(heardSecond->empty());
    EXPECT_FALSE(first->playing());
    EXPECT_FALSE(second->playing());
}

TEST_F(SoundPlayback, APlayFromACompletionHandlerCompletesInItsTurn) {
    std::vector<std::uint64_t> heard;
    std::shared_ptr<SoundChannel> ch;
    std::function<void()> replay = [&] {
        ch = Sound("short").play();
        ch->addEventListener(Event::SOUND_COMPLETE, this, [&](Event&) {
            heard.push_back(player_->tickCount());
            // Ends the chain after three plays; the 20 ticks leave time for a fourth, which would
            // show in the list.
            if (heard.size() < 3) replay();
        });
    };
    replay();
    ticks(20);
    // Each play of 100 ms ends on its third tick, and the next one starts in that tick's handler,
    // so the completions are three ticks apart.
    EXPECT_EQ(heard, (std::vector<std::uint64_t>{3, 6, 9}));
    ch.reset();
}

TEST_F(SoundPlayback, ThirtyTwoChannelsAtMostAndAFinishedOneFreesItsPlace) {
    Sound tone("tone"), shortSound("short");
    std::vector<std::shared_ptr<SoundChannel>> channels;
    // 31 tones and the short sound fill the 32 places.
    for (int i = 0; i < 31; ++i) channels.push_back(tone.play());
    auto finishing = shortSound.play();
    ASSERT_TRUE(std::all_of(channels.begin(), channels.end(), [](auto& c) { return c != nullptr; }));
    ASSERT_TRUE(finishing);
    // A refused play returns null and must leave no trace line either.
    std::size_t lines = soundLines().size();
    EXPECT_EQ(tone.play(), nullptr);
    EXPECT_EQ(soundLines().size(), lines) << "a refused play is no play";
    // A stop frees the place at once, with no tick between. The tone played next takes it although
    // its channel is not kept, so the one after that is refused.
    channels[0]->stop();
    EXPECT_TRUE(tone.play());
    EXPECT_EQ(tone.play(), nullptr);
    // 120 ms are past the 100 ms of the short sound, while the tones have most of their 1000 ms
    // left, so just one place comes free.
    ticks(3);  // the short one is over
    EXPECT_TRUE(tone.play());
    EXPECT_EQ(SoundMixer::playingCount(), SoundMixer::kMaxChannels);
}

TEST_F(SoundPlayback, APlayBeyondTheEndOfTheAssetGivesNoChannel) {
    Sound tone("tone");
    // Only a start beyond the length is refused. A start of exactly 1000 gives a channel, as the
    // completion test above relies on.
    EXPECT_EQ(tone.play(1000.5), nullptr);
    EXPECT_TRUE(tone.play(999));
}

TEST_F(SoundPlayback, ASoundOfAnAssetNotInTheTableNamesIt) {
    try {
        // The name is checked when the Sound is built, before any play.
        Sound missing("snd_missing");
        FAIL();
    } catch (const SoundError& e) {
        EXPECT_NE(std::string(e.what()).find("'snd_missing'"), std::string::npos) << e.what();
    }
    EXPECT_DOUBLE_EQ(Sound("short").length(), 100);
}

TEST_F(SoundPlayback, PlaysStopsVolumesAndCompletionsAreTraced) {
    ticks(1);
    auto ch = Sound("tone").play(250, 2, {0.5});
    ticks(1);
    ch->setSoundTransform({2.5});
    ch->stop();
    Sound("short").play(0, 0, {1.25});
    ticks(3);
    // Lines are compared whole, so an extra or missing field fails too. The volume of 2.5 is
    // traced as given, not cut to 1, the stopped tone gets no "complete", and the short sound,
    // begun in frame 2, completes three ticks later in frame 5.
    std::vector<Json> expected = {
        {{"f", 1}, {"ev", "sound"}, {"op", "play"}, {"asset", "tone"}, {"start", 250}, {"loops", 2}, {"volume", 0.5}},
        {{"f", 2}, {"ev", "sound"}, {"op", "volume"}, {"asset", "tone"}, {"volume", 2.5}},
        {{"f", 2}, {"ev", "sound"}, {"op", "stop"}, {"asset", "tone"}},
        {{"f", 2}, {"ev", "sound"}, {"op", "play"}, {"asset", "short"}, {"start", 0}, {"loops", 0}, {"volume", 1.25}},
        {{"f", 5}, {"ev", "sound"}, {"op", "complete"}, {"asset", "short"}},
    };
    EXPECT_EQ(soundLines(), expected);
}

TEST_F(SoundPlayback, TheMixAppliesGainsAndPansAndClipsAtFullScale) {
    // `left` and `right` are the gains expected on the asset's samples. Panning only lowers the
    // far side: 0.5 leaves the right at 1 and halves the left, and -1 silences the right. Copies
    // add up, so two at 0.5 equal one at 1.
    struct Case { double volume, pan; int copies; float left, right; } cases[] = {
        {1, 0, 1, 1, 1},       {0.5, 0, 1, 0.5, 0.5}, {2, 0, 1, 2, 2},   {2.5, 0, 1, 2.5, 2.5},
        {0.5, 0, 2, 1, 1},     {1, -1, 1, 1, 0},      {1, 0.5, 1, 0.5, 1}, {0, 0, 1, 0, 0},
    };
    const auto& tone = *SoundLibrary::instance().get("tone")->samples();
    for (auto& c : cases) {
        std::vector<std::shared_ptr<SoundChannel>> channels;
        for (int i = 0; i < c.copies; ++i) channels.push_back(Sound("tone").play(0, 0, {c.volume, c.pan}));
        auto out = mixed(50);
        bool clipped = false;
        for (std::size_t i = 0; i < out.size() / 2; ++i) {
            // The limit applies to the finished sum, after the gains, so a volume above 1 is
            // allowed and merely flattens the peaks.
            float left = std::clamp(tone[i] * c.left, -1.0f, 1.0f), right = std::clamp(tone[i] * c.right, -1.0f, 1.0f);
            ASSERT_NEAR(out[2 * i], left, 1e-6) << c.volume << " pan " << c.pan << " at " << i;
            ASSERT_NEAR(out[2 * i + 1], right, 1e-6) << c.volume << " pan " << c.pan << " at " << i;
            clipped = clipped || std::fabs(out[2 * i]) == 1.0f;
        }
        // The tone peaks at 0.8. A gain of 2 gives 1.6 and must hit the limit, while a gain of 1
        // stays at 0.8 and must not.
        EXPECT_EQ(clipped, c.left * 0.8f > 1.0f) << c.volume;
        // Left playing, these channels would be added to the mix of the next case.
        SoundMixer::stopAll();
    }
}

TEST_F(SoundPlayback, AVolumeChangeAppliesToTheFollowingSamples) {
    auto ch = Sound("tone").play();
    const auto& tone = *SoundLibrary::instance().get("tone")->samples();
    auto before = mixed(10);
    ch->setSoundTransform({0.25});
    auto after = mixed(10);
    std::size_t n = before.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_NEAR(before[2 * i], tone[i], 1e-6);
        // The second buffer begins at sample n, where the first ended, and has the new gain from
        // its very first sample, with no ramp.
        ASSERT_NEAR(after[2 * i], tone[n + i] * 0.25f, 1e-6);
    }
}

TEST_F(SoundPlayback, EachPlayOfTheMixStartsAgainFromTheStartOffsetThenFallsSilent) {
    // The asset lasts 400 ms, so {60, 2} gives two plays of 340 ms, 680 in all. The longest case,
    // {99, 4}, comes to 1204 ms, which leaves silence at the end of the 2000 ms mixed below.
    struct Case { double start; int loops; } cases[] = {{0, 1}, {20, 3}, {60, 2}, {99, 4}};
    const auto& hum = *SoundLibrary::instance().get("hum")->samples();
    for (auto& c : cases) {
        // The expected signal is the asset from the start offset to its end, pasted once for each
        // play. The "loop" mark of the asset does not add plays: with a count of 1 silence follows
        // after 400 ms.
        std::vector<float> expected;
        for (int play = 0; play < c.loops; ++play)
            expected.insert(expected.end(), hum.begin() + long(framesForMs(c.start)), hum.end());
        // At volume 1 and full left pan the left side carries the samples unscaled, so they can be
        // compared for exact equality.
        Sound("hum").play(c.start, c.loops, {1, -1});
        auto out = mixed(2000);
        for (std::size_t i = 0; i < out.size() / 2; ++i) {
            float want = i < expected.size() ? expected[i] : 0.0f;
            ASSERT_EQ(out[2 * i], want) << c.start << " x" << c.loops << " at frame " << i;
        }
        SoundMixer::stopAll();
    }
}

namespace {

// Chooses SDL's audio driver through the environment while it lives. It has to be created before
// useSdlOutput, and its end removes the variable instead of restoring an earlier value.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

}  // namespace

TEST_F(SoundPlayback, WithoutAnAudioDeviceTheMixerStaysSilentAndFollowsTheClock) {
    AudioDriver none("no_such_driver");
    testing::internal::CaptureStderr();
    // The failure is a false result and a message on stderr, not an exception, and the channel
    // played next still advances with the ticks.
    EXPECT_FALSE(SoundMixer::useSdlOutput());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("silent"), std::string::npos);
    EXPECT_FALSE(SoundMixer::usingSdlOutput());
    auto ch = Sound("tone").play();
    ticks(5);
    EXPECT_EQ(ch->position(), 200);
}

TEST_F(SoundPlayback, TheSdlOutputMixesAndItsPositionsFollowTheSamplesPlayed) {
    AudioDriver dummy("dummy");
    // Started while the clock still drives the mixer, so that one tick, 40 ms, has to be carried
    // over to the new output.
    auto ch = Sound("short").play();
    auto heard = completions(*ch);
    ticks(1);
    ASSERT_TRUE(SoundMixer::useSdlOutput());
    // The channel goes on from where the clock had it, then moves with the audio thread alone.
    double carried = ch->position();
    // A lower bound only, as the audio thread may already have mixed more by the time the position
    // is read.
    EXPECT_GE(carried, 40);
    // Real time, since the audio thread does not follow the virtual clock. The limit keeps the
    // test from hanging if no completion comes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    double last = carried;
    bool moved = false;
    while (heard->empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        double now = ch->position();
        EXPECT_GE(now, last);
        moved = moved || now > carried;
        last = now;
        // No tick is made in this loop, so the completion has to arrive without one.
        player_->idle();
    }
    EXPECT_TRUE(moved);
    ASSERT_EQ(heard->size(), 1u);
    EXPECT_EQ(ch->position(), 100);

    // Back on the clock, a channel goes on from the samples mixed.
    auto next = Sound("tone").play();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    SoundMixer::useSilentOutput();
    // Read after the switch, when the audio thread no longer moves the channel, so the value stays
    // put until the ticks.
    double mixedSoFar = next->position();
    ticks(2);
    // Two ticks add 80 ms; the cap covers the case where the audio thread had already come near
    // the end of the tone.
    EXPECT_DOUBLE_EQ(next->position(), std::min(mixedSoFar + 80, 1000.0));
}
