// The doorbell and the dog played through the whole game: the bell, the dog coming out after
// the hero or after the cat that the fish bone draws, the stench of the second bag, the rope
// that holds nothing, and the taps each step refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "StagePlay.h"
#include "core/Value.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage18.h"

namespace {

using S = PomlaStage18;
constexpr int STAGE = 18;
using scenario::CLOSE_ITEM_POPUP;

struct Stage18Play : scenario::StagePlay<S> {
    Stage18Play() : StagePlay(STAGE) {}
    ItemCtrl& panel() { return *run.gameScene()->itemCtrl; }
    // Counts the bones in the panel alone; one lying on the roof or carried by the cat is no
    // longer included.
    int heldBones() { return panel().getItemNum(item(S::ITEM_SAKANAHONE)); }
    template <class F>
    void until(F done, int max = 400) {
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }


    // Bag 1 opened on the bone and the bone taken out, the item popup closed again.
    void takeTheBone() {
        // The first press opens the bag and shows the bone, the second takes it. Bag 1 is left
        // open and empty, which the later checks on its state rely on.
        press("gomibukuro1_mc");
        run.run("press @stage.gomibukuro1_mc\nrelease\n" + std::string(CLOSE_ITEM_POPUP));
        // Stops here if the bone was not taken, as happens with a full panel.
        ASSERT_TRUE(stage->sakanahoneGetFlg);
    }

    // The name of the dog clip on show, "" for none.
    std::string dogShown() const {
        const S& s = *stage;
        const std::pair<rt::MovieClip*, const char*> dogs[] = {
            {s.dog_hei_mc, "dog_hei_mc"},
            {s.dog_toujou_hazure_mc, "dog_toujou_hazure_mc"},
            {s.dog_toujou_dasshutsu_mc, "dog_toujou_dasshutsu_mc"},
            {s.dog_toujou_hazure_cat_mc, "dog_toujou_hazure_cat_mc"},
            {s.dog_toujou_dasshutsu_cat_mc, "dog_toujou_dasshutsu_cat_mc"},
            {s.dog_oikake_mc, "dog_oikake_mc"},
            {s.dog_oikake2_mc, "dog_oikake2_mc"},
            {s.dog_oikakecat_mc, "dog_oikakecat_mc"},
            {s.dog_oikakecat2_mc, "dog_oikakecat2_mc"},
        };
        // Two clips visible together give a joined name such as "dog_hei_mc+dog_oikake_mc". That
        // matches no expected entry, so an old clip left on show next to the new one fails the
        // comparison.
        std::string shown;
        for (auto& [clip, name] : dogs)
            if (clip->visible()) shown += shown.empty() ? name : std::string("+") + name;
        return shown;
    }
    // Runs frames until `done`, noting each dog clip that comes on show, in order.
    template <class F>
    std::vector<std::string> watchDog(F done, int max = 400) {
        // A name is noted only when it differs from the last one noted, and frames without a dog
        // are skipped. A clip that shows, hides and shows again with no other between therefore
        // counts once. If `done` already holds, no frame runs and the list is empty.
        std::vector<std::string> seen;
        for (int i = 0; i < max && !done(); ++i) {
            run.ticks(1);
            const std::string now = dogShown();
            if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
        }
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. On a
        // timeout the caller still gets the clips seen so far.
        EXPECT_TRUE(done());
        return seen;
    }
};

// Takes a copy and puts the cards in rising order, so the cases can list them without depending on
// the order in which they were earned.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// ---- Every ending

TEST(Stage18, EveryEndingByTheBellTheBagAndTheBone) {
    struct Case {
        const char* name;
        bool tieRope;
        bool bone;   // the bone on the roof, and the dog gone after the cat, first
        bool bag2;   // then bag 2 opened, else the bell
        const char* end;
        std::vector<int> cards;
        std::vector<std::string> dogs;  // the dog clips on show, in order
        int lopeAfter;                  // the rope once the dog has come out
    };
    // Tying the rope never changes the ending. It swaps the dog's clips for the breaking-loose
    // ones and adds card 3 to the ending's own: {2} becomes {2, 3} and {0} becomes {0, 3}. The
    // bone turns the bell from a game over into a clear, but does not help against bag 2.
    const Case cases[] = {
        {"bell_first", false, false, false, "EVENT_GAMEOVER", {2},
         {"dog_toujou_hazure_mc", "dog_oikake_mc"}, S::LOPE_STAT_NONE},
        {"rope_tied_then_bell", true, false, false, "EVENT_GAMEOVER", {2, 3},
         {"dog_toujou_dasshutsu_mc", "dog_oikake2_mc"}, S::LOPE_STAT_DASSHUTSU},
        {"bag2_first", false, false, true, "EVENT_GAMEOVER", {1}, {}, S::LOPE_STAT_HAZURE},
        {"bone_then_bag2", false, true, true, "EVENT_GAMEOVER", {1},
         {"dog_toujou_hazure_cat_mc", "dog_oikakecat_mc"}, S::LOPE_STAT_NONE},
        {"bone_then_bell", false, true, false, "EVENT_CLEAR", {0},
         {"dog_toujou_hazure_cat_mc", "dog_oikakecat_mc"}, S::LOPE_STAT_NONE},
        {"rope_tied_bone_then_bell", true, true, false, "EVENT_CLEAR", {0, 3},
         {"dog_toujou_dasshutsu_cat_mc", "dog_oikakecat2_mc"}, S::LOPE_STAT_DASSHUTSU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage18Play play;
        S& s = *play.stage;
        const std::string shot = c.name;
        EXPECT_EQ(play.dogShown(), "");
        EXPECT_EQ(s.lope_mc->currentLabel(), "FRAME_HAZURE");
        play.run.shot(shot + "_start");
        // The rope has to be tied before the bone is dropped, since every tap is refused from the
        // drop until the dog is gone.
        if (c.tieRope) {
            play.press("lope_mc");
            EXPECT_EQ(s.lopeStat, S::LOPE_STAT_MUSUBI);
            EXPECT_EQ(s.lope_mc->currentLabel(), "FRAME_MUSUBI");
        }
        std::vector<std::string> dogs;
        if (c.bone) {
            play.takeTheBone();
            play.run.run("mark");
            play.drop(S::ITEM_SAKANAHONE, "itemUse_area");
            play.run.run("expect sound op=play asset=CatSound");
            EXPECT_EQ(play.heldBones(), 0);
            EXPECT_TRUE(s.sakanahone_mc->visible());
            // The frame is tested together with the state, so that frame 30 counts only while the
            // cat is really dashing.
            play.until([&] { return s.catStat == S::CAT_STAT_DASH && s.cat_dash_mc->currentFrame() == 30; });
            EXPECT_EQ(s.sakanahoneStat, S::SAKANAHONE_STAT_CAT);
            EXPECT_FALSE(s.sakanahone_mc->visible());
            EXPECT_TRUE(s.cat_dash_mc->getChildByName("sakanahone_mc")->visible()) << "the bone in the cat's mouth";
            play.run.shot(shot + "_cat_takes_the_bone");
            // With the bone, the dog's two clips run here, before the bell or bag 2 is touched, so
            // this part already fills the whole expected list.
            dogs = play.watchDog([&] { return s.dogStat == S::DOG_STAT_GONE; });
            EXPECT_TRUE(s.dogToCatFlg);
            EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT) << "the hero only watches the chase";
            EXPECT_EQ(s.lopeStat, c.lopeAfter);
            // Of the two states that the cases expect here, only the broken rope is still on show;
            // NONE takes it off the stage.
            EXPECT_EQ(s.lope_mc->visible(), c.lopeAfter == S::LOPE_STAT_DASSHUTSU);
            // The rope, broken or gone, takes no more ties.
            if (s.lope_mc->visible()) play.press("lope_mc");
            EXPECT_EQ(s.lopeStat, c.lopeAfter);
            play.run.shot(shot + "_dog_gone");
        }

        // A new mark, so that the sounds expected below come from the bag or the bell and not from
        // the cat and the chase before them.
        play.run.run("mark");
        if (c.bag2) {
            play.press("gomibukuro2_mc");
            // Opening the bag decides the game over at once. The stench comes some frames later
            // and only plays it out.
            EXPECT_TRUE(s.toGameOverFlg[0]);
            EXPECT_EQ(s.gomibukuro2_mc->currentLabel(), "FRAME_OPENED");
            play.run.run("expect sound op=play asset=BushSound");
            play.until([&] { return s.shStat == S::SH_STAT_SMELL; }, 40);
            play.run.run("expect sound op=play asset=KusaiSound");
            play.run.shot(shot + "_stench");
            play.until([&] { return play.run.endEvents() > 0; }, 100);
        } else {
            play.press("yobirin_mc");
            EXPECT_EQ(s.shStat, S::SH_STAT_PINGPONG);
            // Waits for either outcome, so a bell that decides the wrong one ends the wait at once
            // and fails on the end event, not on a timeout.
            auto decided = [&] { return s.toClearFlg[0] || s.toGameOverFlg[1]; };
            std::vector<std::string> more = play.watchDog(decided, 300);
            // After the bone the dog is already gone and this adds nothing; without it these are
            // the only clips. One comparison at the end then fits both paths.
            dogs.insert(dogs.end(), more.begin(), more.end());
            play.run.run("expect sound op=play asset=ChimeSound");
            play.run.shot(shot + "_decided");
            // `end` is a plain char pointer, and == between two of those would compare addresses;
            // building a string compares the text.
            if (std::string(c.end) == "EVENT_CLEAR") {
                play.until([&] { return s.rinjinStat == S::RINJIN_STAT_GET; }, 100);
                EXPECT_EQ(s.doorStat, S::DOOR_STAT_OPENED);
                EXPECT_EQ(s.shStat, S::SH_STAT_WATASU);
                play.run.shot(shot + "_hand_over");
            } else {
                EXPECT_EQ(s.shStat, S::SH_STAT_NIGERU);
                EXPECT_EQ(s.lopeStat, c.lopeAfter);
                play.run.shot(shot + "_chase");
            }
            play.until([&] { return play.run.endEvents() > 0; }, 100);
        }
        // Order and number both count. For bag 2 opened first the list has to be empty, as no dog
        // comes out at all.
        EXPECT_EQ(dogs, c.dogs);
        EXPECT_EQ(play.run.endEvent(), c.end);
        play.run.ticks(10);
        play.run.shot(shot + "_end");
        EXPECT_EQ(play.run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        play.run.ticks(30);
        play.run.shot(shot + "_result");
        // Forty frames after the end event the count is still one, so neither the popup nor the
        // running clips report the end again.
        EXPECT_EQ(play.run.endEvents(), 1);
        EXPECT_EQ(sorted(play.run.ownedCardsOfStage(STAGE)), c.cards);
    }
}

// ---- What the steps refuse

TEST(Stage18, FromTheDropUntilTheDogIsGoneEveryTapIsRefused) {
    Stage18Play play;
    S& s = *play.stage;
    play.takeTheBone();
    play.drop(S::ITEM_SAKANAHONE, "itemUse_area");
    ASSERT_TRUE(s.sakanahoneUseFlg);
    // Bag 1 was left open by taking the bone, so an answered press would show as closed. The
    // rope's state is left out because it differs between the two calls: still HAZURE while the
    // cat comes, gone once the dog has run.
    auto refusesAll = [&] {
        play.press("gomibukuro1_mc");
        play.press("gomibukuro2_mc");
        play.press("lope_mc");
        play.press("yobirin_mc");
        EXPECT_EQ(s.gomibukuro1Stat, S::GOMIBUKURO1_STAT_OPENED);
        EXPECT_EQ(s.gomibukuro2Stat, S::GOMIBUKURO2_STAT_CLOSED);
        EXPECT_FALSE(s.yobirinTapFlg);
        EXPECT_FALSE(s.toGameOverFlg[0]);
    };
    refusesAll();  // the cat coming
    EXPECT_EQ(s.lopeStat, S::LOPE_STAT_HAZURE);
    // The dog after the cat, once past the edge, so that the presses reach what lies under it.
    play.until([&] { return s.dogStat == S::DOG_STAT_OIKAKE && s.dog_oikakecat_mc->currentFrame() == 18; });
    refusesAll();
    play.until([&] { return s.dogStat == S::DOG_STAT_GONE; });

    // The bags answer again.
    play.press("gomibukuro1_mc");
    // The bag was open all along, so the first press that is answered closes it.
    EXPECT_EQ(s.gomibukuro1_mc->currentLabel(), "FRAME_CLOSED");
    play.press("gomibukuro1_mc");
    EXPECT_EQ(s.gomibukuro1_mc->currentLabel(), "FRAME_OPENED");
    EXPECT_FALSE(s.lope_mc->visible()) << "the loose rope went with the dog";
}

TEST(Stage18, TheBellRingsOnceAndThenNothingTakesATapOrADrop) {
    Stage18Play play;
    S& s = *play.stage;
    // Taking the bone first leaves the panel open, which gives the bell something to close, and
    // leaves a bone to offer in vain later on.
    play.takeTheBone();
    ASSERT_EQ(play.panel().stat, ItemCtrl::STAT_OPENED);
    play.press("yobirin_mc");
    EXPECT_TRUE(s.yobirinTapFlg);
    EXPECT_EQ(play.panel().stat, ItemCtrl::STAT_CLOSING) << "the panel slides closed";
    play.run.ticks(5);
    // Presses run no frames of their own, so the number must be unchanged after all four. A bell
    // that rang again would have sent the clip back to its start.
    const int frame = s.sh_pingpong_mc->currentFrame();
    play.press("yobirin_mc");
    play.press("gomibukuro2_mc");
    play.press("gomibukuro1_mc");
    play.press("lope_mc");
    EXPECT_EQ(s.sh_pingpong_mc->currentFrame(), frame) << "a second press does not ring again";
    EXPECT_EQ(s.gomibukuro2Stat, S::GOMIBUKURO2_STAT_CLOSED);
    EXPECT_EQ(s.gomibukuro1Stat, S::GOMIBUKURO1_STAT_OPENED);
    EXPECT_EQ(s.lopeStat, S::LOPE_STAT_HAZURE);
    // The bounds are taken in the coordinates of the stage's parent, and the drop goes to their
    // middle: a roof from x 100 with width 60 would give 130.
    const rt::Rectangle roof = s.itemUse_area->getBounds(s.parent());
    // The stage is asked directly, as the panel is sliding closed. The refusal has to leave no
    // trace: no cat comes and the bone stays in the panel.
    EXPECT_FALSE(s.useItem(play.item(S::ITEM_SAKANAHONE), int(roof.x + roof.width / 2), int(roof.y + roof.height / 2)));
    EXPECT_EQ(s.catStat, S::CAT_STAT_NONE);
    EXPECT_EQ(play.heldBones(), 1);
    // The dog was never drawn away, so the bell still leads to the game over; the refused bone has
    // not changed the ending.
    play.until([&] { return play.run.endEvents() > 0; }, 200);
    EXPECT_EQ(play.run.endEvent(), "EVENT_GAMEOVER");
}

// ---- Bag 1 and the bone

TEST(Stage18, Bag1GivesTheBoneOnceAndTheRoofAloneTakesIt) {
    Stage18Play play;
    S& s = *play.stage;
    play.run.run("mark");
    play.press("gomibukuro1_mc");
    EXPECT_EQ(s.gomibukuro1_mc->currentLabel(), "FRAME_OPENED_SAKANAHONE");
    play.run.run("expect sound op=play asset=BushSound");

    // A full panel leaves the bone in the bag.
    const int shell = play.item("SHELL");
    while (play.panel().getItemNum() < ItemCtrl::ITEM_NUM_MAX) play.run.gameScene()->registGetItem(shell, true);
    // The bag is already open, so this press tries to take the bone. With no room it must neither
    // set the flag nor empty the bag, or the bone would be lost for good.
    play.press("gomibukuro1_mc");
    EXPECT_FALSE(s.sakanahoneGetFlg);
    EXPECT_EQ(s.gomibukuro1_mc->currentLabel(), "FRAME_OPENED_SAKANAHONE");
    // Takes out one shell per call until none is left, which makes room again for the bone.
    while (play.panel()._del(std::uint32_t(shell))) {
    }

    play.run.run("press @stage.gomibukuro1_mc\nrelease\n" + std::string(CLOSE_ITEM_POPUP));
    EXPECT_TRUE(s.sakanahoneGetFlg);
    EXPECT_EQ(play.heldBones(), 1);
    // The label tells the two open bags apart: FRAME_OPENED_SAKANAHONE still holds the bone,
    // FRAME_OPENED is empty.
    EXPECT_EQ(s.gomibukuro1_mc->currentLabel(), "FRAME_OPENED");
    play.run.shot("bone_taken");
    // Emptied, it opens and closes, and gives nothing more.
    const char* labels[] = {"FRAME_CLOSED", "FRAME_OPENED", "FRAME_CLOSED"};
    for (const char* label : labels) {
        // Starting from open, the three presses close, open and close it; none brings back the
        // label with the bone.
        play.press("gomibukuro1_mc");
        EXPECT_EQ(s.gomibukuro1_mc->currentLabel(), label);
    }
    EXPECT_EQ(play.heldBones(), 1);

    // Anywhere but the roof the bone stays in the panel.
    for (const char* elsewhere : {"sh_mc", "gomibukuro2_mc", "door_mc"}) {
        SCOPED_TRACE(elsewhere);
        play.drop(S::ITEM_SAKANAHONE, elsewhere);
        // A missed drop must not use the bone up, since the same one is tried on each target in
        // turn and then on the roof.
        EXPECT_EQ(play.heldBones(), 1);
        EXPECT_FALSE(s.sakanahoneUseFlg);
    }
    play.drop(S::ITEM_SAKANAHONE, "itemUse_area");
    EXPECT_EQ(play.heldBones(), 0);
    EXPECT_EQ(s.catStat, S::CAT_STAT_TOUJOU);
    EXPECT_EQ(s.sakanahoneStat, S::SAKANAHONE_STAT_YANE);
    play.run.ticks(10);
    play.run.shot("cat_coming");
}
