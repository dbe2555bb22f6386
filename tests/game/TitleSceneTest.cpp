// The title on the virtual clock: the countdown into select mode, the start button, the
// entry rule of a later title, the countdown stopped with the scene, stage selection and the
// header's records button and sound switch.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Main.h"
#include "StatusManager.h"
#include "TestStage.h"
#include "TitleHeader.h"
#include "TitleScene.h"
#include "clips/title/ReleaseEffect.h"
#include "storage/SharedObject.h"
#include "display/Library.h"
#include "display/TextField.h"
#include "lib/SoundMaster.h"

namespace {

std::string readAsset(const std::string& name) {
    std::ifstream in(std::string(PIPORAKKA_APP_DIR) + "/assets/library/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TitleSceneTest : public testbench::GameSceneBench {
protected:
    void SetUp() override {
        GameSceneBench::SetUp();
        rt::Library::instance().loadText("title.json", readAsset("title.json"));
        TitleScene::autoIn = false;
    }
    void TearDown() override {
        if (title) {
            title->_remove();
            title->_delete();
            main->removeChild(title.get());
            title.reset();
        }
        TitleScene::autoIn = false;
        GameSceneBench::TearDown();
    }
    TitleScene& buildTitle() {
        title = rt::make<TitleScene>();
        main->addChild(title);
        return *title;
    }
    std::string countText() const { return title->text_count->text(); }
    // One second of the virtual clock.
    void seconds(int n) { ticks(n * Main::DEFALT_FPS); }

    std::shared_ptr<TitleScene> title;
};

TEST_F(TitleSceneTest, CountsDownFromTheBuildIntoSelectMode) {
    testsupport::TraceCapture sounds("sound");
    TitleScene& t = buildTitle();
    t._start();
    EXPECT_EQ(t.mode, TitleScene::MODE_TITLE);
    EXPECT_TRUE(t.countdownRunning());
    seconds(1);
    EXPECT_EQ(countText(), "2");
    seconds(1);
    EXPECT_EQ(countText(), "1");
    EXPECT_EQ(t.mode, TitleScene::MODE_TITLE);
    seconds(1);
    EXPECT_EQ(t.mode, TitleScene::MODE_SELECT);
    EXPECT_TRUE(TitleScene::autoIn);
    EXPECT_FALSE(t.countdownRunning());
    EXPECT_FALSE(t.start_btn->visible());
    EXPECT_EQ(countText(), "1");  // the scene never writes "0"
    bool selectPlayed = false;
    for (auto& l : sounds.lines())
        if (l.value("op", "") == "play" && l.value("asset", "") == "SelectSound") selectPlayed = true;
    EXPECT_TRUE(selectPlayed);
}

TEST_F(TitleSceneTest, TheStartButtonEntersSelectModeAtOnceAndTheTimerNeverFiresAfterwards) {
    TitleScene& t = buildTitle();
    t._start();
    ticks(5);
    t.autoGoInGame();
    EXPECT_EQ(t.mode, TitleScene::MODE_SELECT);
    EXPECT_FALSE(t.countdownRunning());
    seconds(4);
    EXPECT_EQ(countText(), "3");
}

TEST_F(TitleSceneTest, ALaterTitleOfTheRunDoesNotCountDown) {
    TitleScene::autoIn = true;
    TitleScene& t = buildTitle();
    t._start();
    EXPECT_FALSE(t.countdownRunning());
    seconds(4);
    EXPECT_EQ(t.mode, TitleScene::MODE_TITLE);
}

// A title removed before its countdown ends must not switch scenes from under the next one.
TEST_F(TitleSceneTest, RemovingTheSceneStopsItsCountdown) {
    TitleScene& t = buildTitle();
    t._start();
    seconds(1);
    t._remove();
    EXPECT_FALSE(t.countdownRunning());
    seconds(3);
    EXPECT_EQ(t.mode, TitleScene::MODE_TITLE);
    EXPECT_FALSE(TitleScene::autoIn);
}

TEST_F(TitleSceneTest, TheBackgroundScrollsFastInTitleModeSlowInSelectModeAndWraps) {
    TitleScene& t = buildTitle();
    t._start();
    const double y0 = t.haikei->y();
    ticks(1);
    EXPECT_EQ(t.haikei->y(), y0 - TitleScene::HAIKEI_SPEED_HIGH);
    t.autoGoInGame();
    const double y1 = t.haikei->y();
    ticks(1);
    EXPECT_EQ(t.haikei->y(), y1 - TitleScene::HAIKEI_SPEED_LOW);
    t.haikei->setY(main->stdY - t.haikei->height() / 2 + 1);
    ticks(1);
    EXPECT_EQ(t.haikei->y(), main->stdY);
}

TEST_F(TitleSceneTest, SelectModeShowsThePageNumberAndOnlyTheArrowsThatLeadSomewhere) {
    TitleScene& t = buildTitle();
    t._start();
    t.autoGoInGame();
    EXPECT_TRUE(t.pageNo_mc->visible());
    EXPECT_EQ(t.pageNo_text->text(), "第1页");
    EXPECT_TRUE(t.next_btn->visible());
    EXPECT_FALSE(t.prev_btn->visible());
    // The header, page number and arrows slide in and settle on their resting places.
    ticks(40);
    EXPECT_EQ(t.titleHeader->y(), main->stdY);
    EXPECT_EQ(t.selectStat, TitleScene::SELECT_STAT_SELECT);
}

TEST_F(TitleSceneTest, AFirstTapSelectsAnOpenStageAndStoresItOutOfRangeAndDuringTheDisplayAreIgnored) {
    TitleScene& t = buildTitle();
    t._start();
    t.autoGoInGame();
    stm->selectStageNo(0);
    t._tapStage(2);
    EXPECT_EQ(stm->selectStageNo(), 2u);
    for (int bad : {-1, 40, 1000}) {
        t._tapStage(bad);
        EXPECT_EQ(stm->selectStageNo(), 2u) << bad;
    }
    t.releaseDispFlg = true;
    t._tapStage(3);
    t.releaseDispFlg = false;
    t.clearDispFlg = true;
    t._tapStage(3);
    EXPECT_EQ(stm->selectStageNo(), 2u);
    EXPECT_EQ(main->lastPlayStageNo, -1);
}

TEST_F(TitleSceneTest, TheRecordsButtonComesWithThreeClearsWithItsBadgeUntilTheRecordsAreOpened) {
    TitleScene& t = buildTitle();
    TitleHeader& h = *t.titleHeader;
    EXPECT_FALSE(h.data_btn->visible());
    EXPECT_FALSE(h.show_data_fkds);
    EXPECT_EQ(h.follow_me->x(), TitleHeader::FOLLOW_ME_X_ALONE);
    for (int n : {0, 1, 2}) stm->saveStageClearData(n);
    h._reload();
    EXPECT_TRUE(h.data_btn->visible());
    EXPECT_TRUE(h.show_data_fkds);
    EXPECT_FALSE(h.data_fkds->visible());  // shown by the title once the header has slid in
    EXPECT_EQ(h.follow_me->x(), TitleHeader::FOLLOW_ME_X_WITH_DATA);
    stm->dataSceneInitFlg(true);
    h._reload();
    EXPECT_TRUE(h.data_btn->visible());
    EXPECT_FALSE(h.show_data_fkds);
}

TEST_F(TitleSceneTest, TheSoundSwitchMutesAndAsksForTheSave) {
    TitleScene& t = buildTitle();
    TitleHeader& h = *t.titleHeader;
    rt::MouseEvent tap(rt::MouseEvent::CLICK, true, 0, 0, false);
    h._sound_btn(tap);
    EXPECT_TRUE(main->soundNGFlg);
    EXPECT_TRUE(main->soSaveFlg);
    EXPECT_EQ(h.sound_btn->currentFrame(), 2);
    h._sound_btn(tap);
    EXPECT_FALSE(main->soundNGFlg);
    EXPECT_EQ(h.sound_btn->currentFrame(), 1);
}

TEST_F(TitleSceneTest, FiveSparklesPlayAtOnceASixthIsDroppedAndEachIsFreeAgainAtItsEnd) {
    TitleScene& t = buildTitle();
    t._start();
    for (int i = 0; i < 6; ++i) t.dispReleaseEffect(100 + i, 200);
    for (auto& e : t.releaseEffectVector) {
        EXPECT_TRUE(e->_isActive());
        EXPECT_NE(e->x(), 105);
    }
    ticks(ReleaseEffect::FRAME_END);
    for (auto& e : t.releaseEffectVector) {
        EXPECT_FALSE(e->_isActive());
        EXPECT_FALSE(e->visible());
    }
    t.dispReleaseEffect(7, 8);
    EXPECT_TRUE(t.releaseEffectVector[0]->_isActive());
    EXPECT_EQ(t.releaseEffectVector[0]->x(), 7);
}

// Outside Android the popup never opens, but the flag is stored so that it never opens later.
TEST_F(TitleSceneTest, TheFollowUsRuleStoresItsFlagOnceTheQuestionnaireIsAnswered) {
    TitleScene& t = buildTitle();
    auto show = rt::SharedObject::getLocal(TitleScene::SHOW_FOLLOW_SO);
    t.showFollowUs();
    EXPECT_TRUE(show->data().get("showfollow").isUndefined());
    auto anke = rt::SharedObject::getLocal(TitleScene::ANKE_SO);
    anke->data().set("anke", 1);
    t.showFollowUs();
    EXPECT_EQ(show->data().get("showfollow").toInt(), 1);
}

}  // namespace
