/*
 * Checks synthesised sounds by measuring their samples: pitch from zero crossings, loudness from
 * peaks, and loop joins from the samples on both sides of the seam. Many tests pass a one-sound
 * JSON table through load(), which refills the shared SoundLibrary, and then read the asset's
 * sample vector. Two read the shipped sound table instead. The library outlives a test, so load()
 * clears it before filling it and the fixture clears it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "media/SoundLibrary.h"

using namespace rt;

namespace {

// Takes the JSON object of one sound and wraps it as the entry "s" of a table. Use the returned
// reference before the next load(), which clears the library that holds the asset.
const SoundAsset& load(const std::string& definition) {
    auto& lib = SoundLibrary::instance();
    lib.clear();
    lib.loadText("test.json", R"({"sounds":{"s":)" + definition + "}}");
    return *lib.get("s");
}

// Rising zero crossings per second between two times: the pitch of any of the periodic waves,
// which all cross upwards once per cycle.
double measuredHz(const std::vector<float>& s, double fromMs, double toMs) {
    // The window must lie inside the samples, as the indexes aren't checked. Starting at from + 1
    // keeps s[i - 1] inside the window.
    auto from = framesForMs(fromMs), to = framesForMs(toMs);
    std::vector<std::size_t> ups;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ups.push_back(i);
    if (ups.size() < 2) return 0;
    // n crossings enclose n - 1 cycles, and measuring from first to last leaves out the part
    // cycles at the window's edges. With 11 crossings over 1000 frames a cycle is 100 frames, so
    // the result is the sample rate / 100.
    return double(ups.size() - 1) * kSoundSampleRate / double(ups.back() - ups.front());
}

// The yardstick for a click at a seam; 0 for fewer than two samples.
double largestStep(const std::vector<float>& s) {
    double step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, double(std::fabs(s[i] - s[i - 1])));
    return step;
}

// A loop meets itself when the jump from its last sample back to its first is no larger than
// the largest step inside it, and, for a held tone, the cycle across the seam is as long as
// the cycles beside it.
void expectSeamless(const SoundAsset& asset, bool heldTone) {
    const auto& s = *asset.samples();
    ASSERT_GT(s.size(), 2u);
    double seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, largestStep(s) + 1e-6) << asset.name();
    if (!heldTone) return;
    // No dip at the seam: the tone is as loud at the ends as anywhere.
    auto peakOf = [](auto from, auto to) {
        float p = 0;
        for (auto it = from; it != to; ++it) p = std::max(p, std::fabs(*it));
        return p;
    };
    auto edge = long(framesForMs(20));
    float peak = peakOf(s.begin(), s.end());
    EXPECT_GT(peakOf(s.begin(), s.begin() + edge), 0.9f * peak) << asset.name();
    EXPECT_GT(peakOf(s.end() - edge, s.end()), 0.9f * peak) << asset.name();
    // The cap at half the sound keeps the tail and head slices from overlapping. At 97 Hz, 50 ms
    // on each side still gives about 9.7 cycles, enough for the three crossings asked for below.
    std::size_t window = std::min<std::size_t>(s.size() / 2, framesForMs(50));
    // Tail first, then head, as in playback: the seam lies between indexes window - 1 and window.
    std::vector<float> around(s.end() - long(window), s.end());
    around.insert(around.end(), s.begin(), s.begin() + long(window));
    std::vector<std::size_t> ups;
    for (std::size_t i = 1; i < around.size(); ++i)
        if (around[i - 1] < 0 && around[i] >= 0) ups.push_back(i);
    ASSERT_GE(ups.size(), 3u) << asset.name();
    // Finds the first crossing at index window or later. The one before it lies in the tail, so
    // the pair encloses the seam.
    auto across = std::upper_bound(ups.begin(), ups.end(), window - 1);
    ASSERT_TRUE(across != ups.begin() && across != ups.end()) << asset.name();
    double seamCycle = double(*across - *(across - 1));
    double typical = double(ups.back() - ups.front()) / double(ups.size() - 1);
    // The extra 1 allows for crossings being counted in whole frames: a typical cycle of 100
    // frames accepts 93 to 107.
    EXPECT_NEAR(seamCycle, typical, typical * 0.06 + 1) << asset.name();
}

class SoundSynthesis : public ::testing::Test {
protected:
    void TearDown() override { SoundLibrary::instance().clear(); }
};

}  // namespace

TEST(SoundNoteNames, GiveEqualTemperedPitchesFromA4) {
    // Octave numbers change at C, so Cb4 is the B just below C4, at 246.94 Hz. C#5 and Db5 are two
    // spellings of one pitch.
    struct Case { const char* name; double hz; } cases[] = {
        {"A4", 440}, {"A5", 880}, {"A0", 27.5}, {"C4", 261.6256}, {"C#5", 554.3653}, {"Db5", 554.3653},
        {"Bb3", 233.0819}, {"B9", 15804.27}, {"Cb4", 246.9417},
    };
    for (auto& c : cases) {
        auto hz = noteFrequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-5) << c.name;
    }
    // The accepted form is a capital A to G, at most one # or b, and a single octave digit with
    // nothing after it.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A10", "C##4", "4A", "A4 "}) EXPECT_FALSE(noteFrequency(bad)) << bad;
}

TEST_F(SoundSynthesis, PitchesSlidesAndMelodiesSoundAtTheirFrequencies) {
    // For the slides the expected value is the pitch at the middle of the window: 0 to 50 ms
    // centres on 0.025 s, giving about 447.7 Hz. In the melody the second tone starts at 200 + 100
    // = 300 ms, so 320 to 480 stays clear of the rest.
    struct Case { const char* definition; double fromMs, toMs, hz; } cases[] = {
        {R"({"pitch":440,"length":500})", 50, 450, 440},
        {R"({"wave":"square","pitch":"A5","length":500})", 50, 450, 880},
        {R"({"wave":"triangle","pitch":"C4","length":500})", 50, 450, 261.63},
        {R"({"wave":"saw","pitch":1234.5,"length":500})", 50, 450, 1234.5},
        // An exponential slide from 440 to 880 over a second: the pitch at time t is 440 * 2^t.
        {R"({"pitch":440,"slide":"A5","length":1000})", 0, 50, 440 * std::pow(2, 0.025)},
        {R"({"pitch":440,"slide":"A5","length":1000})", 950, 1000, 440 * std::pow(2, 0.975)},
        {R"({"notes":[{"note":"C5","length":200},{"rest":true,"length":100},{"freq":300,"length":200}]})", 20, 180,
         523.25},
        {R"({"notes":[{"note":"C5","length":200},{"rest":true,"length":100},{"freq":300,"length":200}]})", 320, 480,
         300},
        // Vibrato swings around the pitch; over whole vibrato cycles it averages out.
        {R"({"pitch":500,"length":1000,"vibrato":{"rate":5,"depth":1}})", 0, 1000, 500},
    };
    for (auto& c : cases) {
        const auto& asset = load(c.definition);
        EXPECT_NEAR(measuredHz(*asset.samples(), c.fromMs, c.toMs), c.hz, c.hz * 0.01) << c.definition;
    }
}

TEST_F(SoundSynthesis, RestsAreSilentAndNotesAreShapedByTheEnvelope) {
    // Attack and decay together take 30 ms. After that the level is volume times sustain, 0.5 *
    // 0.4 = 0.2, until the release begins.
    const auto& asset = load(R"({"volume":0.5,"envelope":{"attack":10,"decay":20,"sustain":0.4,"release":30},
        "notes":[{"freq":1000,"length":200},{"rest":true,"length":100},{"freq":1000,"length":200}]})");
    const auto& s = *asset.samples();
    ASSERT_EQ(s.size(), framesForMs(500));
    auto peak = [&](double fromMs, double toMs) {
        float p = 0;
        for (auto i = framesForMs(fromMs); i < framesForMs(toMs); ++i) p = std::max(p, std::fabs(s[i]));
        return double(p);
    };
    EXPECT_NEAR(peak(8, 12), 0.5, 0.02);         // the end of the attack reaches the volume
    EXPECT_NEAR(peak(60, 160), 0.2, 0.01);       // then holds the sustain level
    EXPECT_LT(peak(199.5, 200), 0.01);           // and is released to nothing by the note's end
    EXPECT_EQ(peak(200, 300), 0.0);              // the rest
    EXPECT_LT(peak(300, 300.1), 0.01);           // the next note starts from nothing again
    EXPECT_NEAR(peak(360, 460), 0.2, 0.01);
}

// Attack and release of 0 ask for no ramp, so the square wave's near-zero ends must come from the
// synthesis itself. The check for a peak above 0.5 keeps a silent result from passing.
TEST_F(SoundSynthesis, SoundsThatDoNotLoopStartAndEndWithoutAClick) {
    for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
        const auto& asset =
            load(std::string(R"({"wave":")") + wave + R"(","pitch":700,"length":300,"envelope":{"attack":0,"release":0}})");
        const auto& s = *asset.samples();
        EXPECT_LT(std::fabs(s.front()), 0.02) << wave;
        EXPECT_LT(std::fabs(s.back()), 0.02) << wave;
        EXPECT_GT(*std::max_element(s.begin(), s.end()), 0.5) << wave;
    }
}

TEST_F(SoundSynthesis, LoopsMeetTheirStartAndKeepTheirLength) {
    // 437.3 Hz over 1234 ms is about 539.6 cycles, so an unadjusted tone would break off in
    // mid-cycle. heldTone is false where no steady cycle crosses the seam: the slide ends at 260
    // and restarts at 200, the melody goes from G4 back to C4, and noise has no cycle to compare.
    struct Case { const char* definition; bool heldTone; double lengthMs; } cases[] = {
        // Lengths and pitches that do not make whole cycles on their own.
        {R"({"pitch":437.3,"length":1234,"loop":true})", true, 1234},
        {R"({"wave":"square","pitch":301.7,"length":1000,"loop":true})", true, 1000},
        {R"({"wave":"triangle","pitch":97,"length":777,"loop":true,"vibrato":{"rate":5.3,"depth":0.4}})", true, 777},
        {R"({"wave":"saw","pitch":200,"slide":260,"length":900,"loop":true})", false, 900},
        {R"({"wave":"noise","pitch":3001,"length":700,"loop":true})", false, 700},
        {R"({"wave":"square","loop":true,"notes":[{"note":"C4","length":150},{"note":"G4","length":150}]})", false, 300},
        // A loop of one pitch holds it: an envelope would dip at every seam.
        {R"({"pitch":440,"length":500,"loop":true,"envelope":{"attack":100,"release":100}})", true, 500},
    };
    for (auto& c : cases) {
        const auto& asset = load(c.definition);
        EXPECT_EQ(asset.samples()->size(), framesForMs(c.lengthMs)) << c.definition;
        expectSeamless(asset, c.heldTone);
    }
}

TEST_F(SoundSynthesis, NoiseIsRepeatableAndEachAssetHasItsOwn) {
    SoundDefinition def;
    def.wave = SoundWave::Noise;
    def.notes = {{5000, 0, 100}};
    // The three share one definition, so only the name can account for different samples, and
    // equal names must match sample for sample.
    SoundAsset a("hiss", def), again("hiss", def), other("rain", def);
    EXPECT_EQ(*a.samples(), *again.samples());
    EXPECT_NE(*a.samples(), *other.samples());
}

TEST_F(SoundSynthesis, TableErrorsNameTheFileTheSoundAndTheField) {
    // Each message is a fragment looked for in the full text. Positions count from 0, so
    // notes.1.note is the second note. The last case lists the same fields in another order and
    // still counts as a duplicate.
    struct Case { const char* sounds; const char* message; } cases[] = {
        {R"({"a":{"wave":"sinus","pitch":440,"length":100}})", "test.json: sound 'a': field 'wave':"},
        {R"({"a":{"length":100}})", "sound 'a': needs a pitch or notes"},
        {R"({"a":{"pitch":"H4","length":100}})", "field 'pitch': 'H4' is no note name"},
        {R"({"a":{"pitch":440}})", "sound 'a': a pitch needs a length"},
        {R"({"a":{"pitch":440,"length":0}})", "field 'length': must be from 1 to 60000"},
        {R"({"a":{"pitch":440,"length":100,"volume":1.5}})", "field 'volume': must be from 0 to 1"},
        {R"({"a":{"pitch":440,"length":100,"envelope":{"sustain":2}}})", "field 'envelope.sustain':"},
        {R"({"a":{"pitch":440,"length":100,"envelope":{"hold":2}}})", "field 'envelope.hold': unknown field"},
        {R"({"a":{"pitch":440,"length":100,"loops":true}})", "field 'loops': unknown field"},
        {R"({"a":{"pitch":440,"length":100,"loop":"yes"}})", "field 'loop': must be true or false"},
        {R"({"a":{"pitch":440,"length":100,"vibrato":{"rate":5}}})", "field 'vibrato': needs rate and depth"},
        {R"({"a":{"notes":[{"note":"C4","length":100},{"note":"X4","length":100}]}})", "field 'notes.1.note':"},
        {R"({"a":{"notes":[{"note":"C4"}]}})", "field 'notes.0': needs a length"},
        {R"({"a":{"notes":[{"note":"C4","freq":300,"length":10}]}})", "needs exactly one of note, freq or rest"},
        {R"({"a":{"notes":[{"rest":true,"length":100}]}})", "rests only"},
        {R"({"a":{"notes":[{"note":"C4","length":100}],"length":100}})", "length and slide per note"},
        {R"({"a":{"pitch":440,"length":100},"b":{"length":100,"pitch":440}})", "sound 'b': is the same sound as 'a'"},
    };
    auto& lib = SoundLibrary::instance();
    for (auto& c : cases) {
        lib.clear();
        try {
            lib.loadText("test.json", std::string(R"({"sounds":)") + c.sounds + "}");
            ADD_FAILURE() << "accepted " << c.sounds;
        } catch (const SoundError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(lib.names().empty()) << "a failed load added sounds: " << c.sounds;
    }
}

TEST_F(SoundSynthesis, EveryShippedSoundIsAudibleDistinctAndLoopsCleanly) {
    auto& lib = SoundLibrary::instance();
    lib.loadFile(std::string(PIPORAKKA_APP_DIR) + "/assets/sounds.json");
    auto names = lib.names();
    ASSERT_FALSE(names.empty());
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto a = lib.get(names[i]);
        const auto& sa = *a->samples();
        float peak = 0;
        for (float v : sa) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << names[i];
        // Only a single note that isn't noise is checked for a steady cycle across the seam.
        if (a->loops()) expectSeamless(*a, a->definition().notes.size() == 1 && a->definition().wave != SoundWave::Noise);
        for (std::size_t j = 0; j < i; ++j) {
            const auto& sb = *lib.get(names[j])->samples();
            // Sounds of different length count as distinct straight away, since 1 is above the
            // 0.05 limit. Equal lengths need at least one pair of samples further apart than that.
            float diff = sa.size() == sb.size() ? 0.0f : 1.0f;
            for (std::size_t k = 0; k < std::min(sa.size(), sb.size()); ++k) diff = std::max(diff, std::fabs(sa[k] - sb[k]));
            EXPECT_GT(diff, 0.05f) << names[i] << " sounds like " << names[j];
        }
    }
}

TEST_F(SoundSynthesis, TheDemoTuneIsAMelody) {
    auto& lib = SoundLibrary::instance();
    lib.loadFile(std::string(PIPORAKKA_APP_DIR) + "/assets/sounds.json");
    const auto& def = lib.get("demo_tune")->definition();
    std::vector<double> pitches;
    // Entries without a positive pitch are skipped and a repeated note adds nothing, so C C G
    // would count as two.
    for (const auto& n : def.notes)
        if (n.hz > 0 && std::find(pitches.begin(), pitches.end(), n.hz) == pitches.end()) pitches.push_back(n.hz);
    EXPECT_GE(pitches.size(), 3u);
    EXPECT_FALSE(def.loop);
    EXPECT_TRUE(lib.get("demo_loop")->loops());
}
