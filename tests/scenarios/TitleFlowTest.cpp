// The game's flows between the title, its select pages, the stages and the records screen,
// from a fresh start and across restarts on the same save, by taps on named instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popups/AdMovieFailPop.h"
#include "records/CollectionHintPop.h"
#include "records/DataScene.h"
#include "title/IFSelectPanel.h"
#include "app/Main.h"
#include "ScenarioSupport.h"
#include "app/StatusManager.h"
#include "title/TitleHeader.h"
#include "title/TitleScene.h"
#include "clips/data/DataIcon.h"
#include "display/Bitmap.h"
#include "display/TextField.h"
#include "lib/Pro.h"

namespace {

using scenario::GameRun;
namespace flow = scenario::flow;

StatusManager& stm() { return *StatusManager::getInstance(); }
Pro& pro() { return *Main::getInstance()->pro; }

bool recordsButtonShown(TitleScene& t) { return t.titleHeader && t.titleHeader->data_btn->visible(); }
bool badgeShown(TitleScene& t) { return t.titleHeader && t.titleHeader->data_fkds->visible(); }

// The card picture stands on the icon at its reduced size; a missing card shows a blank or
// the sparkle instead.
bool showsCardPicture(const DataIcon& icon) {
    for (const auto& child : icon.children())
        if (dynamic_cast<const rt::Bitmap*>(child.get()) && child->scaleX() == DataIcon::CARD_SCALE) return true;
    return false;
}
bool showsPlaceholder(const DataIcon& icon) {
    if (showsCardPicture(icon)) return false;
    for (const auto& child : icon.children()) {
        if (dynamic_cast<const rt::Bitmap*>(child.get()) && child->scaleX() == 1) return true;
        if (auto* clip = dynamic_cast<const rt::MovieClip*>(child.get());
            clip && clip->symbol() && clip->symbol()->name == DataIcon::KIRA_SYMBOL)
            return true;
    }
    return false;
}

// The first cards of the first page not yet found, in card order.
std::vector<int> missingCardsOfFirstPage() {
    std::vector<int> missing;
    for (int n = 0; n < DataScene::PANEL_ICON_NUM && n < pro().COLLECTION_NUM(); ++n)
        if (!stm().isCollectionRelesed(n)) missing.push_back(n);
    return missing;
}

CollectionHintPop& openCardHint(GameRun& run, DataScene& d, int card) {
    flow::tapOn(run, *d.icon(card));
    CollectionHintPop& pop = *d.collectionHintPop;
    EXPECT_TRUE(flow::until(run, [&pop] { return pop.stat == PopUp::STAT_OPENED; }, 40)) << card;
    EXPECT_EQ(pop.collectionNo(), card);
    return pop;
}

void closeCardHint(GameRun& run, CollectionHintPop& pop) {
    run.run("tap @popup:CollectionHintPop..close_btn");
    EXPECT_TRUE(flow::until(run, [&pop] { return pop.stat == PopUp::STAT_CLOSED; }, 40));
}

// A fresh start through three clears by taps on the select pages: stage 1, stage 3, and
// stage 7 on the second page, which the first two clears open.
void clearThreeStagesFromAFreshStart(GameRun& run) {
    TitleScene* t = &flow::toSelectPage(run);
    EXPECT_FALSE(recordsButtonShown(*t));

    flow::playFromSelectPage(run, 0);
    flow::clearStage0(run);
    t = &flow::backToTitle(run);
    EXPECT_TRUE(stm().isStageClear(0));
    EXPECT_FALSE(recordsButtonShown(*t));

    flow::playFromSelectPage(run, 2);
    flow::clearStage2(run);
    t = &flow::backToTitle(run);
    EXPECT_EQ(t->selectPageIndex, 0);
    EXPECT_EQ(stm().selectStageNo(), 2u);
    EXPECT_FALSE(recordsButtonShown(*t));
    ASSERT_TRUE(stm().isStageRelease(6));

    run.run("tap @scene.next_btn");
    flow::until(run, [t] { return !t->moveFlg; }, 20);
    EXPECT_EQ(t->selectPageIndex, 1);
    run.ticks(IFSelectPanel::BUTTON_KAITEN_CNT_MAX + 6);  // the newly opened button's spin
    flow::playFromSelectPage(run, 6);
    flow::clearStage6(run);
    t = &flow::backToTitle(run);
    EXPECT_EQ(stm().stageClearNum(), 3);
}

}  // namespace

TEST(TitleFlow, ThreeClearsOpenTheRecordsWhoseCardHintsAVideoBuys) {
    GameRun run;
    clearThreeStagesFromAFreshStart(run);
    TitleScene* t = flow::title(run);
    ASSERT_NE(t, nullptr);
    // Back on the page of the stage just played, with the records button and its new-mark.
    EXPECT_EQ(t->selectPageIndex, 1);
    EXPECT_TRUE(recordsButtonShown(*t));
    EXPECT_TRUE(badgeShown(*t));
    run.shot("title_records_new");

    DataScene* d = &flow::openRecords(run);
    EXPECT_TRUE(stm().dataSceneInitFlg());
    for (int n = 0; n < DataScene::PANEL_ICON_NUM && n < pro().COLLECTION_NUM(); ++n) {
        SCOPED_TRACE("card " + std::to_string(n));
        const bool found = stm().isCollectionRelesed(n);
        EXPECT_EQ(showsCardPicture(*d->icon(n)), found);
        EXPECT_EQ(showsPlaceholder(*d->icon(n)), !found);
    }
    run.shot("records");

    const std::vector<int> missing = missingCardsOfFirstPage();
    ASSERT_GE(missing.size(), 2u) << "the flow needs two missing cards on the first page";
    const int bought = missing[0], refused = missing[1];

    // A video ready: its reward unlocks the hint, and the popup opens again with it shown.
    CollectionHintPop* pop = &openCardHint(run, *d, bought);
    EXPECT_TRUE(pop->hint_btn->visible());
    EXPECT_FALSE(pop->hint->visible());
    run.run("tap @popup:CollectionHintPop.._in.hint_btn");
    EXPECT_TRUE(flow::until(run, [&] { return stm().isCollectionHintReleased(bought); }, 120));
    EXPECT_TRUE(flow::until(run, [pop] { return pop->stat == PopUp::STAT_OPENED; }, 40));
    EXPECT_TRUE(pop->hint->visible());
    EXPECT_FALSE(pop->hint_btn->visible());
    EXPECT_EQ(pop->hint_text->text(), CollectionHintPop::hintLine(pro(), bought));
    run.shot("card_hint_bought");
    closeCardHint(run, *pop);

    // No video ready: the hint popup gives way to the video-failed popup, nothing unlocked.
    run.run("native com.admob.ane videoReady false");
    pop = &openCardHint(run, *d, refused);
    run.run("tap @popup:CollectionHintPop.._in.hint_btn");
    EXPECT_EQ(pop->stat, PopUp::STAT_CLOSING);
    EXPECT_TRUE(d->adMovieFailPop->_isActive());
    EXPECT_TRUE(flow::until(run, [d] { return d->adMovieFailPop->stat == PopUp::STAT_OPENED; }, 40));
    run.shot("video_failed");
    run.run("tap @popup:AdMovieFailPop..close_btn");
    EXPECT_TRUE(flow::until(run, [d] { return d->adMovieFailPop->stat == PopUp::STAT_CLOSED; }, 40));
    EXPECT_FALSE(stm().isCollectionHintReleased(refused));

    // With no ads at all a missing card only clicks.
    run.run("native com.admob.ane hasAd false");
    flow::tapOn(run, *d->icon(refused));
    run.ticks(20);
    EXPECT_EQ(d->collectionHintPop->stat, PopUp::STAT_CLOSED);

    // Back to the title: the selection and its page kept, the new-mark gone.
    run.run("mark\ntap @scene.header_mc.back_btn");
    ASSERT_TRUE(flow::until(run, [&run] { return flow::title(run) && flow::sceneUncovered(); }, 200));
    run.run("expect sound op=play asset=Main1Sound");  // the title tune again
    t = flow::title(run);
    EXPECT_EQ(t->selectPageIndex, 1);
    EXPECT_EQ(stm().selectStageNo(), 6u);
    EXPECT_TRUE(recordsButtonShown(*t));
    EXPECT_FALSE(badgeShown(*t));
    run.shot("title_back_from_records");
    // The title takes taps again: one on the selected stage starts it.
    run.run("tap @scene..stage6");
    EXPECT_TRUE(flow::until(run, [&run] { return run.gameScene() != nullptr; }, 200));
    run.ticks(60);

    // After a restart: the title on the selected stage's page, no new-mark, the hint kept.
    run.restart();
    t = &flow::untilSelectTakesTaps(run);
    EXPECT_EQ(stm().selectStageNo(), 6u);
    EXPECT_EQ(t->selectPageIndex, 1);
    EXPECT_TRUE(recordsButtonShown(*t));
    EXPECT_FALSE(badgeShown(*t));
    run.shot("title_after_restart");
    d = &flow::openRecords(run);
    pop = &openCardHint(run, *d, bought);
    EXPECT_TRUE(pop->hint->visible());
    EXPECT_FALSE(pop->hint_btn->visible());
    EXPECT_FALSE(stm().isCollectionHintReleased(refused));
}

TEST(TitleFlow, TheNewMarkOutlivesARestartUntilTheRecordsAreOpened) {
    GameRun run;
    clearThreeStagesFromAFreshStart(run);
    run.restart();
    TitleScene* t = &flow::untilSelectTakesTaps(run);
    EXPECT_TRUE(recordsButtonShown(*t));
    EXPECT_TRUE(badgeShown(*t));
    // The badge itself is a way into the records screen, like the button.
    run.run("tap @scene.header_mc.data_fkds");
    ASSERT_TRUE(flow::until(run, [&run] { return flow::records(run) && flow::records(run)->panelOpenedFlg; }, 200));
    EXPECT_TRUE(stm().dataSceneInitFlg());
    run.restart();
    t = &flow::untilSelectTakesTaps(run);
    EXPECT_TRUE(recordsButtonShown(*t));
    EXPECT_FALSE(badgeShown(*t));

    // Now that the records have been seen, a play that finds a new card offers it on its
    // result popup.
    run.run("tap @scene.prev_btn\nwait 10");
    flow::playFromSelectPage(run, 2);
    const std::vector<int> before = run.ownedCardsOfStage(2);
    flow::gameOverStage2(run);
    EXPECT_EQ(run.ownedCardsOfStage(2).size(), before.size() + 1);
    run.run("until @popup:GameoverPop..collection_btn max 400");
}

TEST(TitleFlow, TheSelectionIsKeptAcrossARestart) {
    GameRun run;
    flow::toSelectPage(run);
    run.run("tap @scene..stage2\nwait 2");
    EXPECT_EQ(stm().selectStageNo(), 2u);
    run.restart();
    // The countdown leads into the select mode by itself, with stage 3 still the selection.
    TitleScene& t = flow::untilSelectTakesTaps(run);
    EXPECT_EQ(stm().selectStageNo(), 2u);
    EXPECT_EQ(t.selectPageIndex, 0);
    EXPECT_EQ(t.panelArr[0]->selectBtn, t.panelArr[0]->getStageBtn(2));
    // One tap starts it now.
    run.run("tap @scene..stage2");
    EXPECT_TRUE(flow::until(run, [&run] { return run.gameScene() != nullptr; }, 200));
}
