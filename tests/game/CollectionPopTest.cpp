// The card viewer in the play scene: the list it pages through, its arrows toward collected
// neighbours only, taps ignored during a slide, the background closing it once open, and the
// card number text.
#include "GamePopupsBench.h"

#include "popups/CollectionPop.h"
#include "clips/p3popups/CollectionCard.h"
#include "display/TextField.h"

namespace {

using popbench::PlayBench;

// Each test gets a table of five cards with a picture for each, and decides by saveCollection
// which of them count as collected.
class CollectionPopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p3popups.json", popbench::readAsset("library/p3popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_COLLECTION, G::popupClassOf<G::POP_COLLECTION, CollectionPop>());
        // Five cards of stage 40, rarities 1 to 3.
        Pro::Texts texts = popbench::tables();
        texts.collectionTable = popbench::rows({"40,札0,1,0,x", "40,札1,2,1,x", "40,札2,3,2,x", "40,札3,1,0,x", "40,札4,2,1,x"});
        // The tables have to be parsed before the pictures are named, because the names are built
        // from the stage number and index they give each card.
        main->pro->parseTables(texts);
        // One symbol is written out by hand so that the generated pictures can follow it as
        // further entries; the braces left open here are closed when the text is loaded.
        std::string pictures = R"({ "symbols": { "CardSample": { "frames": 1 })";
        for (int c = 0; c < 5; ++c)
            pictures += popbench::picture(
                BitmapDataMaster::dataIconName(main->pro->getCollectionStageNo(c), main->pro->getCollectionStageIndex(c)),
                16, 16);
        rt::Library::instance().loadText("cards.json", pictures + "} }");
    }
    CollectionPop& viewer() const { return pop<CollectionPop>(GameScene::POP_COLLECTION); }
    // Draws the two arrows as two characters, with "-" for a hidden one: "->" means that only the
    // next arrow shows.
    std::string arrows() const {
        return std::string(viewer().prev_btn->visible() ? "<" : "-") + (viewer().next_btn->visible() ? ">" : "-");
    }
};

TEST_F(CollectionPopTest, ArrowsShowTowardCollectedNeighboursOfTheList) {
    for (int c : {0, 1, 2, 4}) stm->saveCollection(c);  // card 3 not collected
    // Neighbours are those in the list, not in the table: card 1 alone has no arrows although 0
    // and 2 are collected. In the list 2, 3, 4 the missing card 3 hides the arrow, and the viewer
    // does not skip ahead to the collected card 4.
    struct Case {
        const char* name;
        std::vector<int> list;
        int first;
        const char* expected;
    } cases[] = {
        {"one card", {1}, 1, "--"},
        {"first of three", {0, 1, 2}, 0, "->"},
        {"middle", {0, 1, 2}, 1, "<>"},
        {"last", {0, 1, 2}, 2, "<-"},
        {"toward a card not collected", {2, 3, 4}, 2, "--"},
    };
    playStarted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->openCollectionPop(c.list, c.first);
        EXPECT_EQ(arrows(), c.expected);
        EXPECT_EQ(viewer().card_mc->getNumber(), c.first);
        // All cases share one viewer, so each must close it before the next opens it. The
        // background only closes an open popup, hence the wait before the tap.
        ticksUntil([&] { return viewer().stat == PopUp::STAT_OPENED; }, 20);
        tap(*viewer().haikei);
        ticksUntil([&] { return viewer().stat == PopUp::STAT_CLOSED; }, 20);
    }
}

// The card shown goes 0, 1, 2 and back to 1. The extra tap during the first slide must not count,
// or the viewer would be at 2 too early.
TEST_F(CollectionPopTest, PagingSlidesAndIgnoresTapsUntilTheCentreCardIsBack) {
    for (int c : {0, 1, 2}) stm->saveCollection(c);
    playStarted();
    scene->openCollectionPop({0, 1, 2}, 0);
    CollectionPop& v = viewer();
    tap(*v.haikei);  // fading in: no close
    EXPECT_EQ(v.stat, PopUp::STAT_OPENING);
    ticksUntil([&] { return v.stat == PopUp::STAT_OPENED; }, 20);
    ASSERT_FALSE(v.slideFlg());
    tap(*v.next_btn);
    EXPECT_EQ(v.collectionNo, 1);
    // The card number changes at once, while the picture arrives by a clip of its own: from the
    // right for next, from the left for previous. The centre card is hidden meanwhile.
    EXPECT_TRUE(v.rightToCenter_mc->visible());
    EXPECT_FALSE(v.card_mc->visible());
    tap(*v.next_btn);  // during the slide
    EXPECT_EQ(v.collectionNo, 1);
    ticksUntil([&] { return !v.slideFlg(); }, 10);
    EXPECT_TRUE(v.card_mc->visible());
    tap(*v.next_btn);
    EXPECT_EQ(v.collectionNo, 2);
    EXPECT_EQ(arrows(), "<-");
    // Long enough for the slide to end; otherwise the next tap would be ignored and the card would
    // stay at 2.
    ticks(6);
    tap(*v.prev_btn);
    EXPECT_EQ(v.collectionNo, 1);
    EXPECT_TRUE(v.leftToCenter_mc->visible());
    ticks(6);
    tap(*v.haikei);
    EXPECT_EQ(v.stat, PopUp::STAT_CLOSING);
}

// The centre card stays hidden for the slide's span; the incoming slide must fill every frame
// of it and end where the centre card then stands.
TEST_F(CollectionPopTest, EveryFrameOfAPageTurnShowsACardInTheCentre) {
    for (int c : {0, 1}) stm->saveCollection(c);
    playStarted();
    scene->openCollectionPop({0, 1}, 0);
    CollectionPop& v = viewer();
    ticksUntil([&] { return v.stat == PopUp::STAT_OPENED && !v.slideFlg(); }, 20);
    struct Turn { const char* name; rt::MovieClip* button; rt::MovieClip* incoming; };
    // The order matters: next goes from card 0 to 1, and only from there does previous have a card
    // to go back to.
    for (const Turn& turn : {Turn{"next", v.next_btn, v.rightToCenter_mc}, Turn{"prev", v.prev_btn, v.leftToCenter_mc}}) {
        SCOPED_TRACE(turn.name);
        tap(*turn.button);
        ASSERT_TRUE(v.slideFlg());
        // Starts at a value other than 0, so that a turn without a single slide frame fails the
        // last check.
        double lastX = -1;
        // The limit of 10 ticks ends the loop even if the centre card never comes back; the check
        // after it then fails.
        for (int t = 0; t < 10 && !v.card_mc->visible(); ++t) {
            player->tick();
            // The tick that brings the centre card back is no longer part of the slide, so lastX
            // keeps the position from the tick before.
            if (v.card_mc->visible()) break;
            EXPECT_TRUE(turn.incoming->visible()) << "no card in the centre at tick " << t + 1;
            lastX = turn.incoming->part<rt::MovieClip>("_in")->x();
        }
        EXPECT_TRUE(v.card_mc->visible());
        EXPECT_FALSE(turn.incoming->visible());
        // The incoming card must have come to rest at 0 before the centre card replaces it, or the
        // picture would jump.
        EXPECT_EQ(lastX, 0);
    }
}

// The number shown is the card's index plus one, filled up with zeros to three digits: 9 becomes
// 010, while 99 becomes 100 and needs none.
TEST_F(CollectionPopTest, TheCardNumberHasAtLeastThreeDigits) {
    for (auto [no, text] : {std::pair{0, "No.001"}, {9, "No.010"}, {99, "No.100"}, {120, "No.121"}})
        EXPECT_EQ(CollectionCard::numberText(no), text);
}

}  // namespace
