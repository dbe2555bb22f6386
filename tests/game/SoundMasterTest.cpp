// The sound id table against the sound assets of assets/sounds.json.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "lib/SoundMaster.h"
#include "media/SoundLibrary.h"
#include "media/SoundMixer.h"

using rt::Json;

namespace {

// Builds the sound table from the shipped sound list on a virtual clock and checks it id by id,
// then plays from it. Three tests only read the entries: asset, loop count, start offset, volume
// and fit to the asset. The other two play through `master` and look at the mixer's count, the
// channels' positions or the play events in the trace. The sound library and the trace are shared
// by the whole process, so `SetUp` fills them before `master` exists and `TearDown` empties them
// after it is gone.
class SoundMasterTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        rt::SoundLibrary::instance().clear();
        rt::SoundLibrary::instance().loadFile(std::string(PIPORAKKA_APP_DIR) + "/assets/sounds.json");
        // 25 frames a second make a tick 40 ms, the base of the positions and loop counts expected
        // below.
        player = std::make_unique<rt::Player>(std::make_unique<rt::VirtualClock>(), 640, 1120, 25);
        // `starts` reads the plays back from this window, so it has to be kept from before the
        // first sound.
        rt::Trace::instance().setKeepWindow(true);
        master = std::make_unique<SoundMaster>(nullptr);
    }
    void TearDown() override {
        // The table goes first, while the library and the player its sounds use are still there.
        master.reset();
        rt::SoundLibrary::instance().clear();
        rt::Trace::instance().setKeepWindow(false);
        PlayerTest::TearDown();
    }

    // Every registered id with its sound, effects and loops first.
    std::map<std::string, const MySound*> allIds() const {
        // The pointers are borrowed from `master` and end with it.
        std::map<std::string, const MySound*> all;
        for (const auto& [id, s] : master->sm->mySoundSEArr) all[id] = s.get();
        for (const auto& [id, s] : master->sm->mySoundBGMArr) all[id] = s.get();
        return all;
    }
    const MySound& sound(const std::string& id) const {
        auto& se = master->sm->mySoundSEArr;
        return se.count(id) ? *se.at(id) : *master->sm->mySoundBGMArr.at(id);
    }
    // The start offset in milliseconds of each play of the asset, in the order played; its length
    // is thus the number of plays.
    std::vector<double> starts(const std::string& asset) const {
        std::vector<double> out;
        for (const auto& line : rt::Trace::instance().window())
            if (line["ev"] == "sound" && line["asset"] == asset && line["op"] == "play")
                out.push_back(line["start"].get<double>());
        return out;
    }

    std::unique_ptr<SoundMaster> master;
};

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is never scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The id's text after its first underscore, then "Sound", but for the ids that share an asset.
std::string expectedAsset(const std::string& id) {
    if (startsWith(id, "SE_Kasuri")) return "KasuriSound";
    // A cat id is the bare name or the name with a single digit, 7 characters with the digit at
    // index 6. A longer word that begins the same way falls through to the general rule. The cast
    // keeps `isdigit` within its defined range.
    if (id == "SE_Cat" || (startsWith(id, "SE_Cat") && id.size() == 7 && std::isdigit(static_cast<unsigned char>(id[6])))) return "CatSound";
    if (startsWith(id, "SELOOP_Jinglebell")) return "JinglebellSound";
    // SE_SlideDoor gives SlideDoorSound; with the underscore as the cut, the rule serves SE_,
    // SELOOP_ and BGM_ alike.
    return id.substr(id.find('_') + 1) + "Sound";
}

}  // namespace

TEST_F(SoundMasterTest, EveryIdPlaysItsOwnOrItsSharedAsset) {
    auto& effects = master->sm->mySoundSEArr;
    auto& tunes = master->sm->mySoundBGMArr;
    int se = 0, loops = 0;
    for (const auto& [id, s] : effects) (startsWith(id, "SELOOP_") ? loops : se)++;
    EXPECT_EQ(se, 144);
    EXPECT_EQ(loops, 10);
    EXPECT_EQ(tunes.size(), 2u);
    for (const auto& [id, s] : tunes) EXPECT_TRUE(startsWith(id, "BGM_")) << id;

    std::set<std::string> assets;
    for (const auto& [id, s] : allIds()) {
        EXPECT_EQ(s->SoundClass, expectedAsset(id)) << id;
        EXPECT_NE(rt::SoundLibrary::instance().find(s->SoundClass), nullptr) << id << " plays a missing asset";
        // Ids with SELOOP_ do not match SE_, as their third character is an L, so they fall with
        // the tunes under 30000 loops.
        EXPECT_EQ(s->loops, startsWith(id, "SE_") ? 1 : 30000) << id;
        // Effects and loops have their instances from the start; the tunes at their first play.
        EXPECT_EQ(s->sound.has_value(), !startsWith(id, "BGM_")) << id;
        EXPECT_FALSE(s->offFlg) << id << ": no stored sound-off flag means sound on";
        assets.insert(s->SoundClass);
    }
    // 144 effects, 10 loops and 2 tunes are 156 ids. Five Kasuri ids share one asset, as do six
    // Cat ids and two Jinglebell ids, which saves 4 + 5 + 1 and leaves 146.
    EXPECT_EQ(assets.size(), 146u);

    // The ids that stages build from a number.
    for (int i = SoundMaster::SE_CAT_NO_MIN; i <= SoundMaster::SE_CAT_NO_MAX; ++i)
        EXPECT_EQ(effects.count("SE_Cat" + std::to_string(i)), 1u) << i;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(effects.count("SE_Kasuri" + std::to_string(i)), 1u) << i;
    EXPECT_STREQ(SoundMaster::SE_Kasuri2, "SE_Kasuri2");
}

TEST_F(SoundMasterTest, StartOffsetsAndVolumes) {
    const std::map<std::string, double> offsets = {
        {"SE_Drive", 300}, {"SE_SlideDoor", 400}, {"SE_ReizoukoClose", 300}, {"SE_ReizoukoOpen", 300},
        {"SE_Drink", 400}, {"SELOOP_Mecha1", 100}, {"SELOOP_Jinari", 100}, {"SELOOP_Jinglebell", 200},
        {"SELOOP_Jinglebell2", 200}, {"SELOOP_Yakiniku", 100}, {"SELOOP_Fire", 500}, {"SELOOP_Heri", 100},
        {"BGM_Main1", 30}, {"BGM_Main2", 85},
    };
    // Grouped by volume for reading; the loop below turns it round into a volume for each id.
    const std::map<double, std::vector<const char*>> volumeGroups = {
        {0.2, {"SELOOP_Jinglebell2"}},
        {0.3, {"SE_Kasuri1", "SE_Kasuri2", "SE_Kasuri3", "SE_Kasuri4", "SE_Kasuri5", "SE_Fall"}},
        {0.5, {"SE_Click", "SE_Select", "SE_Tori", "SE_Bell", "SE_Throw", "SE_Shine2", "SE_Mouse", "SELOOP_Mecha1",
               "SELOOP_Yakiniku", "SELOOP_Fire"}},
        {0.7, {"SE_Shine3", "SE_Crow", "SE_Gunya", "SE_Kansei", "SE_Horror", "SE_Bell4", "SE_Jump", "SE_Pon",
               "SE_Dog", "SE_Dog2", "SE_Cat", "SE_Crash", "SE_Crash2", "SE_Steam", "SE_Jan", "SE_Question", "SE_Cat0",
               "SE_Cat1", "SE_Cat2", "SE_Cat3", "SE_Cat4", "SELOOP_Jinglebell", "SELOOP_Kurodenwa",
               "SELOOP_Yosedaiko", "BGM_Main2"}},
        {0.8, {"SE_Water5"}},
        {1.2, {"SE_Whistle", "SE_Whistle2", "SELOOP_Jinari"}},
        {1.5, {"SE_Item", "SE_Ware", "SE_Suburi", "SE_Suburi3", "SE_TodanaClose", "SE_Incorrect", "SE_Coin2",
               "SE_Coin3", "SE_Coin4", "SE_Coin5", "SE_Coin6", "SE_Bell2", "SE_Basabasa", "SE_Gorira1", "SE_Saru",
               "SE_Step"}},
        {2.0, {"SE_Release", "SE_Drive", "SE_Open2", "SE_Biri", "SE_Button", "SE_Kusa", "SE_SlideDoor"}},
        {2.5, {"SE_Stamp", "SE_ReizoukoClose", "SE_ReizoukoOpen"}},
    };
    std::map<std::string, double> volumes;
    for (const auto& [vol, ids] : volumeGroups)
        for (const char* id : ids) volumes[id] = vol;

    int fullVolumeEffects = 0;
    for (const auto& [id, s] : allIds()) {
        // An id missing from the lists must have offset 0 and volume 1, so every entry of the
        // table is checked and not just the listed ones.
        EXPECT_EQ(s->startTime, offsets.count(id) ? offsets.at(id) : 0.0) << id;
        EXPECT_DOUBLE_EQ(s->defVol, volumes.count(id) ? volumes.at(id) : 1.0) << id;
        if (startsWith(id, "SE_") && s->defVol == 1.0) ++fullVolumeEffects;
    }
    // The groups list 63 SE_ ids, and 144 - 63 = 81. A listed name that the table lacks would
    // upset this sum.
    EXPECT_EQ(fullVolumeEffects, 81);
}

TEST_F(SoundMasterTest, AssetsFitTheirUse) {
    for (const auto& [id, s] : allIds()) {
        auto asset = rt::SoundLibrary::instance().find(s->SoundClass);
        ASSERT_NE(asset, nullptr) << id;
        bool effect = startsWith(id, "SE_");
        EXPECT_EQ(asset->loops(), !effect) << id << ": loops and tunes loop, effects do not";
        if (effect) {
            EXPECT_LE(asset->lengthMs(), 3000) << id << " is long for an effect";
        }
        // Something to hear after the offset that every play skips.
        if (s->startTime > 0) {
            // SE_SlideDoor, for one, skips 400 ms and so needs an asset of at least 500.
            EXPECT_GE(asset->lengthMs(), s->startTime + 100) << id;
        }
        // The id's gain on top of the asset's own level stays within full scale.
        EXPECT_LE(asset->definition().volume * s->defVol, 1.0) << id;
    }
    for (const char* id : {SoundMaster::BGM_Main1, SoundMaster::BGM_Main2}) {
        // Used without a null check because the loop above has already stopped the test on any id
        // without an asset.
        auto asset = rt::SoundLibrary::instance().find(sound(id).SoundClass);
        EXPECT_GE(asset->lengthMs(), 8000) << id;
        EXPECT_LE(asset->lengthMs(), 20000) << id;
        EXPECT_GE(asset->definition().notes.size(), 32u) << id << " is a melody";
    }
}

TEST_F(SoundMasterTest, SharedAssetsSoundTogetherAndAnIdRestartsItself) {
    master->playSE(SoundMaster::SE_Cat0);
    ticks(2);
    master->playSE(SoundMaster::SE_Cat1);
    ticks(2);
    EXPECT_EQ(rt::SoundMixer::playingCount(), 2u);
    // Each id has its own channel, though both play CatSound. Playing Cat0 again rewinds that
    // channel instead of adding a third, so the count stays at 2.
    master->playSE(SoundMaster::SE_Cat0);
    EXPECT_EQ(rt::SoundMixer::playingCount(), 2u);
    EXPECT_EQ(sound(SoundMaster::SE_Cat0).soundChannel->position(), 0);
    // Two frames of 40 ms since its start: restarting the other id has not disturbed it.
    EXPECT_EQ(sound(SoundMaster::SE_Cat1).soundChannel->position(), 80);
}

TEST_F(SoundMasterTest, TunesAndLoopsSkipTheirOffsetOnEveryPlay) {
    master->playBGM(SoundMaster::BGM_Main1);
    master->playFadeBGM(SoundMaster::BGM_Main2);
    // The new tune counts as current at once, without waiting for any fade.
    EXPECT_EQ(master->sm->nowBGM, SoundMaster::BGM_Main2);
    EXPECT_EQ(starts("Main1Sound"), std::vector<double>{30});
    EXPECT_EQ(starts("Main2Sound"), std::vector<double>{85});

    // FireSound lasts 2500 ms: 2000 ms a play from the offset, and the next starts on the
    // frame after it ends (51 frames of 40 ms).
    master->playSE(SoundMaster::SELOOP_Fire);
    // Plays begin at frames 0, 51 and 102; the fourth would come at 153, so 120 frames hold
    // exactly three.
    ticks(120);
    EXPECT_EQ(starts("FireSound"), (std::vector<double>{500, 500, 500}));
    // Stopping the effects must reach the loops too, or the loop would start again by itself.
    master->stopSEAll();
    EXPECT_FALSE(sound(SoundMaster::SELOOP_Fire).playFlg);
}
