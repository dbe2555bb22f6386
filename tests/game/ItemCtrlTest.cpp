// The item panel in the play scene: the slide and when its pictures show, a full panel, the
// lowest like item removed, the drag from a slot with the drop used or not, the lock during a
// drag, and the runner's "@item:NAME" root.
#include "GamePopupsBench.h"

namespace {

using popbench::PlayBench;

constexpr unsigned SWITCH = 0;
constexpr unsigned ESACASE = 1;

// The helpers read the panel from two sides: the tests compare itemVector for the data and shown()
// for the pictures, so a change that updates only one of them fails.
class ItemCtrlTest : public PlayBench {
protected:
    ItemCtrl& panel() const { return *scene->itemCtrl; }
    // The item numbers the slots show, by their pictures ("-" for none).
    std::string shown() const {
        // Each picture is matched by the identity of its bitmap data with the master's icon, one
        // character per slot in slot order. Items 1 and 0 in the five slots give "10---".
        std::string out;
        for (auto& picture : panel().iconBitmapVector) {
            int item = -1;
            // Only these two items are tried, so a test that holds another one must add its number
            // here, or its slot reads as "-".
            for (unsigned n : {SWITCH, ESACASE})
                if (picture->bitmapData() && picture->bitmapData() == main->bitmapDataMaster->getItemIcon(int(n)))
                    item = int(n);
            out += item < 0 ? "-" : std::to_string(item);
        }
        return out;
    }
    // A slot without a picture still counts as visible, so this is about the display flag and not
    // about items. False means at least one slot picture is hidden, not that all five are.
    bool iconsVisible() const {
        for (auto& picture : panel().iconBitmapVector)
            if (!picture->visible()) return false;
        return true;
    }
    // Adds silently (no item-get popup) and lets the panel settle.
    void hold(std::initializer_list<unsigned> items) {
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper;
        // the calling test goes on.
        for (unsigned n : items) ASSERT_TRUE(scene->registGetItem(int(n), true));
        ticksUntil([&] { return panel().stat == ItemCtrl::STAT_OPENED; }, 20);
    }
    rt::MovieClip& slot(int i) const { return *panel().iconWakuVector[i]; }
};

TEST_F(ItemCtrlTest, TheFirstItemSlidesThePanelInOverSevenFramesAndShowsItsIconOnTheEighth) {
    playStarted();
    ItemCtrl& p = panel();
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p._in->y(), ItemCtrl::STD_Y_CLOSED);
    EXPECT_FALSE(iconsVisible());

    ASSERT_TRUE(scene->registGetItem(int(SWITCH), true));
    EXPECT_TRUE(p.visible());
    EXPECT_EQ(p.stat, ItemCtrl::STAT_OPENING);
    for (int frame = 1; frame <= 7; ++frame) {
        player->tick();
        // Seven equal steps from 100: frame 1 expects about 85.71, frame 7 expects 0. The panel
        // has then arrived but still counts as opening, and the tolerance takes up the rounding of
        // the sevenths.
        EXPECT_NEAR(p._in->y(), 100 - frame * 100.0 / 7, 1e-9) << frame;
        EXPECT_EQ(p.stat, ItemCtrl::STAT_OPENING);
        EXPECT_FALSE(iconsVisible());
    }
    player->tick();
    EXPECT_EQ(p.stat, ItemCtrl::STAT_OPENED);
    // Compared exactly, unlike the frames before: the eighth frame must leave no rounding rest in
    // the position.
    EXPECT_EQ(p._in->y(), ItemCtrl::STD_Y_OPENED);
    EXPECT_TRUE(iconsVisible());
    EXPECT_EQ(shown(), "0----");
    // Every slot picture is drawn 100 by 100 around the slot's origin.
    auto& picture = *p.iconBitmapVector[0];
    EXPECT_EQ(picture.x(), -50);
    EXPECT_EQ(picture.y(), -50);
    EXPECT_DOUBLE_EQ(picture.width(), 100);
    EXPECT_DOUBLE_EQ(picture.height(), 100);
}

TEST_F(ItemCtrlTest, WithTheItemGetPopupTheSlideWaitsUntilThePopupHasClosed) {
    playStarted();
    ASSERT_TRUE(scene->registGetItem(int(ESACASE)));
    ItemGetPop& got = itemGetPop();
    EXPECT_EQ(got.stat, PopUp::STAT_OPENING);
    // Far more than the eight frames a whole slide takes, so an unmoved panel is waiting and not
    // just slow.
    ticks(20);
    EXPECT_EQ(panel()._in->y(), ItemCtrl::STD_Y_CLOSED);
    got._close();
    ticks(5);
    EXPECT_EQ(got.stat, PopUp::STAT_CLOSING);  // the popup holds the scene while it closes
    EXPECT_EQ(panel()._in->y(), ItemCtrl::STD_Y_CLOSED);
    // The slide's first frame comes on the popup's last closing step.
    ticks(1);
    EXPECT_EQ(got.stat, PopUp::STAT_CLOSED);
    EXPECT_NEAR(panel()._in->y(), 100 - 100.0 / 7, 1e-9);
    // Seven and not eight, because the slide's first step was already made on the tick that closed
    // the popup.
    EXPECT_EQ(ticksUntil([&] { return panel().stat == ItemCtrl::STAT_OPENED; }, 20), 7);
}

TEST_F(ItemCtrlTest, AFullPanelRefusesTheSixthAndChangesNothing) {
    playStarted();
    hold({SWITCH, ESACASE, SWITCH, SWITCH, ESACASE});
    EXPECT_EQ(shown(), "01001");
    // Both ways in are tried, the panel directly and the scene's registration; neither may leave a
    // trace in the data or the pictures.
    EXPECT_FALSE(panel()._add(SWITCH));
    EXPECT_FALSE(scene->registGetItem(int(ESACASE), true));
    EXPECT_EQ(panel().itemVector, (std::vector<std::uint32_t>{0, 1, 0, 0, 1}));
    EXPECT_EQ(shown(), "01001");
}

TEST_F(ItemCtrlTest, LookupsByItemAndBySlot) {
    playStarted();
    hold({ESACASE, SWITCH, ESACASE});
    ItemCtrl& p = panel();
    EXPECT_EQ(p.getItemNum(), 3);
    EXPECT_EQ(p.getItemNum(int(ESACASE)), 2);
    EXPECT_EQ(p.getItemNum(int(SWITCH)), 1);
    EXPECT_TRUE(p.isExistItem(SWITCH));
    struct Case {
        // Slots 3 and 4 exist but are empty, while 5 and -1 lie outside the panel; -1 is the
        // answer for both kinds.
        int slot, item;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, -1}, {4, -1}, {5, -1}, {-1, -1}};
    for (auto c : cases) EXPECT_EQ(p.getItemNoFromIconNo(c.slot), c.item) << c.slot;
    EXPECT_FALSE(p._del(7));
    EXPECT_EQ(p.getItemNum(), 3);
}

TEST_F(ItemCtrlTest, RemovingTakesTheLowestLikeSlotAndTheLaterOnesMoveDown) {
    playStarted();
    hold({SWITCH, ESACASE, SWITCH});
    ASSERT_TRUE(panel()._del(SWITCH));
    // The order tells which one went: from 0, 1, 0, removing the first leaves 1, 0, while removing
    // the last would leave 0, 1.
    EXPECT_EQ(panel().itemVector, (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(shown(), "10---");
    EXPECT_EQ(panel().stat, ItemCtrl::STAT_OPENED);
}

TEST_F(ItemCtrlTest, TheLastItemTakenAwaySlidesThePanelOutWithItsIconsShownUntilItHasClosed) {
    playStarted();
    hold({ESACASE});
    ItemCtrl& p = panel();
    ASSERT_TRUE(p._del(ESACASE));
    // The count drops at once, while the slide that follows still takes eight frames.
    EXPECT_EQ(p.getItemNum(), 0);
    EXPECT_EQ(p.stat, ItemCtrl::STAT_CLOSING);
    ticks(7);
    EXPECT_NEAR(p._in->y(), 100, 1e-9);
    EXPECT_TRUE(p.visible());
    EXPECT_TRUE(iconsVisible());
    ticks(1);
    EXPECT_EQ(p.stat, ItemCtrl::STAT_CLOSED);
    EXPECT_FALSE(p.visible());
    EXPECT_FALSE(iconsVisible());
}

TEST_F(ItemCtrlTest, MergingThreeLikeItemsIntoANewOneSlidesInAgainFromTheClosedPlace) {
    playStarted();
    hold({SWITCH, SWITCH, SWITCH});
    ItemCtrl& p = panel();
    // No tick runs between these removals and the new item, so the closing has started but the
    // panel has not moved yet.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(p._del(SWITCH));
    EXPECT_EQ(p.stat, ItemCtrl::STAT_CLOSING);
    ASSERT_TRUE(scene->registGetItem(int(ESACASE), true));
    EXPECT_EQ(p.stat, ItemCtrl::STAT_OPENING);
    // The panel was still at its open place, so the opening has to jump it to the closed one
    // rather than go on from where it stands.
    EXPECT_EQ(p._in->y(), ItemCtrl::STD_Y_CLOSED);
    EXPECT_TRUE(iconsVisible());  // the closing never completed
    EXPECT_EQ(ticksUntil([&] { return p.stat == ItemCtrl::STAT_OPENED; }, 20), 8);
    EXPECT_EQ(shown(), "1----");

    // The same jump for a close and an open on one frame.
    p._close();
    p._open();
    EXPECT_EQ(p._in->y(), ItemCtrl::STD_Y_CLOSED);
    EXPECT_EQ(p.stat, ItemCtrl::STAT_OPENING);
}

TEST_F(ItemCtrlTest, DraggingFromASlotLocksThePanelAndTheDropGoesToTheStage) {
    struct Case {
        const char* name;
        bool used;
        std::vector<std::uint32_t> after;
        std::string shownAfter;
    } cases[] = {{"used", true, {0, 0}, "00---"}, {"not used", false, {0, 1, 0}, "010--"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Started anew for each case: the check for exactly one drop below needs a stage that has
        // recorded none yet.
        playStarted();
        hold({SWITCH, ESACASE, SWITCH});
        stage().acceptDrops = c.used;

        press(slot(1));
        EXPECT_TRUE(panel().itemSelectedFlg);
        EXPECT_EQ(panel().itemSelectedIndex, 1);
        EXPECT_TRUE(scene->itemSelectedFlg);
        EXPECT_EQ(scene->itemSelectedNo, int(ESACASE));
        EXPECT_EQ(shown(), "0-0--");  // only the dragged slot empties
        moveTo(320, 500);
        player->tick();
        releaseAt(320, 500);
        ASSERT_EQ(stage().drops.size(), 1u);
        // The stage gets a point 75 above the release, here 425 for a release at 500.
        EXPECT_EQ(stage().drops[0], std::make_tuple(int(ESACASE), 320, 500 - 75));
        EXPECT_FALSE(panel().itemSelectedFlg);
        EXPECT_EQ(panel().itemVector, c.after);
        EXPECT_EQ(shown(), c.shownAfter);

        // Every slot can be pressed again.
        press(slot(0));
        EXPECT_TRUE(panel().itemSelectedFlg);
        EXPECT_EQ(scene->itemSelectedNo, int(SWITCH));
        releaseAt(320, 500);
    }
}

TEST_F(ItemCtrlTest, PressesDuringADragWhileSlidingOrOnAnEmptySlotDoNothing) {
    playStarted();
    ASSERT_TRUE(scene->registGetItem(int(SWITCH), true));
    ASSERT_TRUE(scene->registGetItem(int(ESACASE), true));
    // After seven frames the panel already stands at its open place, so it is the state and not
    // the position that refuses the press.
    ticks(7);  // still sliding
    press(slot(0));
    EXPECT_FALSE(panel().itemSelectedFlg);
    releaseAt(0, 0);
    ticks(1);
    ASSERT_EQ(panel().stat, ItemCtrl::STAT_OPENED);

    press(slot(3));
    EXPECT_FALSE(panel().itemSelectedFlg);
    releaseAt(0, 0);

    press(slot(0));
    ASSERT_TRUE(panel().itemSelectedFlg);
    // A second pointer-down on another slot while the first drag runs.
    press(slot(1));
    // Slot 1 holds ESACASE, so a second press that was taken would show as index 1 and item 1.
    EXPECT_EQ(panel().itemSelectedIndex, 0);
    EXPECT_EQ(scene->itemSelectedNo, int(SWITCH));
}

TEST_F(ItemCtrlTest, TheRunnersItemRootFindsTheFirstSlotHoldingTheItemWhileThePanelLives) {
    playStarted();
    // SWITCH lies in slots 1 and 2, so the lookup below can tell the first match from the last.
    hold({ESACASE, SWITCH, SWITCH});
    auto& roots = rt::AutomationRoots::instance();
    ASSERT_TRUE(roots.has(ItemCtrl::AUTOMATION_ROOT));
    EXPECT_EQ(roots.resolve("item", "SWITCH"), &slot(1));
    EXPECT_EQ(roots.resolve("item", "ESACASE"), &slot(0));
    EXPECT_EQ(roots.resolve("item", "BANANA"), nullptr);
    leave();
    EXPECT_FALSE(roots.has(ItemCtrl::AUTOMATION_ROOT));
}

}  // namespace
