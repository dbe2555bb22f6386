// The records screen over the title: its pages in card order with found and missing cards,
// the slide-in and the page buttons, the icon taps, the card viewer turning the pages one at
// a time, and the way back to the title with the records-visited flag set.
#include "DataSceneBench.h"

#include "display/TextField.h"

namespace {

using databench::ADMOB;
using databench::DataBench;

// Reduces what the screen shows to short strings, so one comparison covers a row of icons or both
// page buttons and a failure prints the whole state.
class DataSceneTest : public DataBench {
protected:
    // What an icon shows on top: 'F' the card in its frame, 'B' the blank of its rarity, 'K'
    // the sparkle, '-' nothing.
    static char shows(const DataIcon& icon) {
        // Only direct children are counted. A found card is two bitmaps, picture and frame, and a
        // missing one a single blank, while the sparkle is a clip that must come without bitmaps.
        // Other mixes give '?', which matches no expected string.
        int bitmaps = 0;
        bool kira = false;
        for (auto& c : icon.children()) {
            if (dynamic_cast<rt::Bitmap*>(c.get())) ++bitmaps;
            auto* clip = dynamic_cast<rt::MovieClip*>(c.get());
            if (clip && clip->symbol() && clip->symbol()->name == DataIcon::KIRA_SYMBOL) kira = true;
        }
        if (kira) return bitmaps == 0 ? 'K' : '?';
        return bitmaps == 2 ? 'F' : bitmaps == 1 ? 'B' : bitmaps == 0 ? '-' : '?';
    }
    // The first character stands for the previous button and the second for the next one, so "->"
    // is a first page with more after it and "<-" a last page.
    std::string buttons(const DataScene& d) const {
        return std::string(d.prev_btn->visible() ? "<" : "-") + (d.next_btn->visible() ? ">" : "-");
    }
    bool clicked(const testsupport::TraceCapture& sounds) const {
        for (auto& s : played(sounds))
            if (s.find("Click") != std::string::npos) return true;
        return false;
    }
};

TEST_F(DataSceneTest, PagesHoldTwelveCardsInCardOrderAndNoPageIsLeftEmpty) {
    // With twelve icons to a page, 24 cards must fill two pages exactly with no empty third, and
    // 30 cards leave 30 - 2 * 12 = 6 on the third.
    struct Case {
        int cards;
        std::size_t pages;
        int shownOnLast;
        const char* buttons;
    } cases[] = {{7, 1, 7, "--"}, {24, 2, 12, "->"}, {30, 3, 6, "->"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        useCards(c.cards);
        DataScene& d = settledRecords();
        ASSERT_EQ(d.panelArr.size(), c.pages);
        int shown = 0;
        // A page has all its icon slots even when it holds fewer cards, and the spare ones are
        // hidden, so the visible ones are counted.
        for (int i = 0; i < DataScene::PANEL_ICON_NUM; ++i) shown += d.panelArr.back()->icon(i)->visible();
        EXPECT_EQ(shown, c.shownOnLast);
        EXPECT_EQ(d.icon(0)->iconNo_text->text(), "No.001");
        EXPECT_EQ(d.icon(c.cards - 1)->iconNo_text->text(), CollectionCard::numberText(c.cards - 1));
        // Frames count from 1 and the rarities are expected to repeat every three cards: for 30
        // cards the last index is 29, giving frame 1 + 29 % 3 = 3.
        EXPECT_EQ(d.icon(c.cards - 1)->rare_mark->currentFrame(), 1 + (c.cards - 1) % 3);
        EXPECT_EQ(d.pageNo_text->text(), "第1页");
        EXPECT_EQ(buttons(d), c.buttons);
    }
}

TEST_F(DataSceneTest, FoundCardsShowTheirPictureInTheRarityFrameAndMissingOnesTheirBlank) {
    // Each pair ends in the card's rarity. Cards 0 to 2 are found and 3 to 5 repeat the same
    // rarities unfound, so the string covers each rarity in both states. Only a missing card of
    // rarity 3 shows the sparkle.
    useCards({{40, 1}, {40, 2}, {40, 3}, {40, 1}, {40, 2}, {40, 3}});
    for (int n : {0, 1, 2}) stm->saveCollection(n);
    DataScene& d = toRecords();
    std::string seen;
    for (int n = 0; n < 6; ++n) seen += shows(*d.icon(n));
    EXPECT_EQ(seen, "FFFBBK");
    EXPECT_EQ(d.icon(0)->getChildByName("dummy"), nullptr);

    BitmapDataMaster& pictures = *main->bitmapDataMaster;
    // Picks the k-th bitmap from the back: on a found card 0 is the picture and 1 the frame over
    // it. With too few bitmaps at() throws, which fails the test instead of reading past the end.
    auto bitmapAt = [](const DataIcon& icon, int k) {
        std::vector<rt::Bitmap*> out;
        for (auto& c : icon.children())
            if (auto* b = dynamic_cast<rt::Bitmap*>(c.get())) out.push_back(b);
        return out.at(std::size_t(k));
    };
    rt::Bitmap* card = bitmapAt(*d.icon(1), 0);
    EXPECT_EQ(card->bitmapData(), pictures.getDataIcon(40, 1));
    EXPECT_DOUBLE_EQ(card->scaleX(), DataIcon::CARD_SCALE);
    EXPECT_DOUBLE_EQ(card->x(), -20 * DataIcon::CARD_SCALE / 2);  // centred on the icon
    EXPECT_TRUE(card->smoothing());
    EXPECT_EQ(bitmapAt(*d.icon(1), 1)->bitmapData(), pictures.getDataIconWaku(2));
    EXPECT_EQ(bitmapAt(*d.icon(4), 0)->bitmapData(), pictures.getDataIconNone(2));
}

TEST_F(DataSceneTest, PageButtonsWaitForTheSlideInAndTurnOnePageInTenFrames) {
    useCards(30);
    DataScene& d = toRecords();
    // The next button is ready before the page has arrived. The tap has to fall in that gap, so
    // the assertion below stops the test if the gap is gone.
    ticksUntil([&] { return d.nextBtnOpenedFlg; }, 60);
    ASSERT_FALSE(d.panelOpenedFlg);  // the page is still sliding in
    testsupport::TraceCapture sounds("sound");
    tap(*d.next_btn);
    EXPECT_EQ(d.selectPageIndex, 0);
    EXPECT_FALSE(clicked(sounds));

    ticksUntil([&] { return d.panelOpenedFlg; }, 60);
    EXPECT_EQ(d.panelArr[0]->x(), d.panelStdX);
    tap(*d.next_btn);
    // The index, the click and the page number change with the tap itself; only the panels need
    // frames to follow.
    EXPECT_EQ(d.selectPageIndex, 1);
    EXPECT_TRUE(clicked(sounds));
    EXPECT_EQ(d.pageNo_text->text(), "第2页");
    ticks(5);
    EXPECT_EQ(d.panelArr[1]->x(), d.nextPanelStdX + 5 * d.nextMoveSpeed);
    tap(*d.next_btn);  // during the turn
    EXPECT_EQ(d.selectPageIndex, 1);
    // The ignored tap ran one frame between its press and release, so 5 + 1 + 5 = 11 frames have
    // passed since the turn began.
    ticks(5);  // ten movement frames, then the settling one
    EXPECT_EQ(d.moveCnt, DataScene::MOVE_CNT_MAX + 1);
    EXPECT_EQ(d.panelArr[1]->x(), d.panelStdX);
    EXPECT_FALSE(d.panelArr[0]->visible());
    EXPECT_EQ(buttons(d), "<>");

    tap(*d.next_btn);
    ticks(11);
    EXPECT_EQ(d.selectPageIndex, 2);
    EXPECT_EQ(buttons(d), "<-");
    tap(*d.prev_btn);
    EXPECT_EQ(d.selectPageIndex, 1);
    ticks(11);
    EXPECT_EQ(d.panelArr[1]->x(), d.panelStdX);
    EXPECT_EQ(d.panelArr[2]->x(), d.panelStdX + d.PANEL_KANKAKU);
}

TEST_F(DataSceneTest, AFoundCardOpensTheViewerAndAMissingOneItsHintWhenTheNetworkHasAds) {
    struct Case {
        const char* name;
        int card;
        const char* hasAd;
        bool viewer, hint;
    } cases[] = {
        {"found", 0, "false", true, false},
        {"missing, ads", 1, "true", false, true},
        {"missing, no ads", 1, "false", false, false},
    };
    useCards(6);
    stm->saveCollection(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ad answer is set and the singleton reset before the records are opened, so a case
        // does not start from the ad state of the one before it.
        rt::ExtensionRegistry::setting(ADMOB, "hasAd", c.hasAd);
        AdmobAdvert::resetInstance();
        DataScene& d = settledRecords();
        testsupport::TraceCapture sounds("sound");
        tap(*d.icon(c.card));
        // The click is heard in all three cases, even where a missing card opens nothing because
        // there is no ad.
        EXPECT_TRUE(clicked(sounds));
        EXPECT_EQ(d.collectionPop->_isActive(), c.viewer);
        EXPECT_EQ(d.collectionHintPop->_isActive(), c.hint);
        if (c.viewer) {
            EXPECT_EQ(d.collectionPop->collectionNo, c.card);
        }
        if (c.hint) {
            EXPECT_EQ(d.collectionHintPop->collectionNo(), c.card);
        }
    }
}

TEST_F(DataSceneTest, TheViewerTurnsThePagesOneAtATimeAndTapsWaitUntilTheLastTurn) {
    // Sixty cards make five pages. Card 3 lies on page index 0 and card 40 on 40 / 12 = 3, so
    // going from one to the other takes three turns.
    useCards(60);
    for (int n : {3, 40}) stm->saveCollection(n);
    DataScene& d = settledRecords();
    CollectionPop& viewer = *d.collectionPop;
    EXPECT_EQ(viewer.getCollectionNoVector(), (std::vector<int>{3, 40}));
    tap(*d.icon(3));
    EXPECT_FALSE(d.autoPageChangeFlg);  // the card's page is shown
    ticksUntil([&] { return viewer.stat == PopUp::STAT_OPENED && !viewer.slideFlg(); }, 30);

    // From page 1 to page 4: a turn at once, then one at each settling frame.
    tap(*viewer.next_btn);
    EXPECT_EQ(viewer.collectionNo, 40);
    EXPECT_EQ(d.selectPageIndex, 1);
    std::vector<int> pages;
    std::vector<bool> paging;
    bool centreShown = true;  // the incoming slide fills the frames the centre card is hidden
    // A turn takes MOVE_CNT_MAX + 1 = 11 frames, and entry t is read after frame t + 1. The index
    // therefore steps to 2 at entry 10 and to 3 at entry 21, and the flag drops at entry 32, the
    // last of the 33 frames.
    for (int t = 0; t < 3 * (DataScene::MOVE_CNT_MAX + 1); ++t) {
        player->tick();
        pages.push_back(d.selectPageIndex);
        paging.push_back(d.autoPageChangeFlg);
        centreShown = centreShown && (viewer.card_mc->visible() || viewer.rightToCenter_mc->visible());
    }
    EXPECT_TRUE(centreShown);
    EXPECT_EQ(pages[9], 1);
    EXPECT_EQ(pages[10], 2);
    EXPECT_EQ(pages[20], 2);
    EXPECT_EQ(pages[21], 3);
    EXPECT_TRUE(paging[31]);
    EXPECT_FALSE(paging[32]);
    EXPECT_EQ(d.panelArr[3]->x(), d.panelStdX);
    EXPECT_FALSE(d.panelArr[2]->visible());

    // While the pages turn, neither an icon nor a page button takes a tap.
    tap(*viewer.haikei);
    ticksUntil([&] { return viewer.stat == PopUp::STAT_CLOSED; }, 20);
    // The argument is a card number, not a page. Card 3 is on page index 0, so from index 3 the
    // pages turn back through 2 and 1, and the first turn starts within this call.
    d.chackChangePage(3);
    EXPECT_EQ(d.selectPageIndex, 2);
    tap(*d.icon(36));  // a missing card of the page turning away
    EXPECT_FALSE(d.collectionHintPop->_isActive());
    tap(*d.next_btn);
    // The two taps used only two of the turn's eleven frames, so the first turn back is still
    // running and the index stays where that turn put it.
    EXPECT_EQ(d.selectPageIndex, 2);
    ticksUntil([&] { return !d.autoPageChangeFlg; }, 60);
    EXPECT_EQ(d.selectPageIndex, 0);
    tap(*d.icon(3));
    EXPECT_EQ(viewer.stat, PopUp::STAT_OPENING);
}

TEST_F(DataSceneTest, TheBackButtonReturnsToTheWaitingTitleWhichKeepsItsStateAndLosesTheNewMark) {
    useCards(6);
    for (int n : {0, 1, 2}) stm->saveStageClearData(n);
    TitleScene& title = toTitle();
    ticks(40);
    // The mark has to be showing and the visited flag still off here, or their change after the
    // visit would prove nothing.
    ASSERT_TRUE(title.titleHeader->show_data_fkds);
    EXPECT_FALSE(stm->dataSceneInitFlg());
    // A page chosen by hand, so finding it again after the visit shows that the title kept its
    // state while it waited.
    title.selectPageIndex = 2;

    title.toDataScene();
    ticksUntil([&] { return dynamic_cast<DataScene*>(sc->getStartScene()) != nullptr; }, 200);
    EXPECT_TRUE(stm->dataSceneInitFlg());
    EXPECT_EQ(sc->getTaikiScene(), &title);
    tap(*settle(records()).header_mc->back_btn);
    ticksUntil([&] { return sc->getStartScene() == &title; }, 200);
    // The waiting slot must be empty once the title is the running scene again.
    EXPECT_EQ(sc->getTaikiScene(), nullptr);
    EXPECT_EQ(title.mode, TitleScene::MODE_SELECT);
    EXPECT_EQ(title.selectPageIndex, 2);
    EXPECT_FALSE(title.titleHeader->show_data_fkds);
    EXPECT_FALSE(title.titleHeader->data_fkds->visible());
}

}  // namespace
