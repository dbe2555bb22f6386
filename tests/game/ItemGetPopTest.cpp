// The item-get popup in the play scene: the icon of the item just registered, replaced (never
// stacked) by a second registration during the opening, the editor sample gone at the first
// opening, the close button live only while opened and hidden from the start of the closing.
#include "GamePopupsBench.h"

namespace {

using popbench::PlayBench;

constexpr int SWITCH = 0;
constexpr int ESACASE = 1;

class ItemGetPopTest : public PlayBench {
protected:
    std::vector<rt::Bitmap*> pictures() const {
        std::vector<rt::Bitmap*> out;
        for (auto& c : itemGetPop().item_icon->childrenSnapshot())
            if (auto* b = dynamic_cast<rt::Bitmap*>(c.get())) out.push_back(b);
        return out;
    }
};

TEST_F(ItemGetPopTest, ARegisteredItemOpensThePopupWithItsIconCentredAtItsOwnSize) {
    playStarted();
    ItemGetPop& p = itemGetPop();
    ASSERT_NE(p.item_icon->getChildByName("haikei"), nullptr);
    testsupport::TraceCapture sounds("sound");
    ASSERT_TRUE(scene->registGetItem(ESACASE));
    EXPECT_EQ(played(sounds), std::vector<std::string>{"ItemSound"});
    EXPECT_EQ(p.stat, PopUp::STAT_OPENING);
    EXPECT_EQ(p.currentFrame(), SteppedPopUp::OPEN_FRAME_START);
    EXPECT_EQ(p.itemNo, unsigned(ESACASE));
    EXPECT_EQ(p.item_icon->getChildByName("haikei"), nullptr);
    auto shown = pictures();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->bitmapData(), main->bitmapDataMaster->getItemIcon(ESACASE));
    EXPECT_EQ(shown[0]->scaleX(), 1);
    EXPECT_EQ(shown[0]->x(), -shown[0]->bitmapData()->width() / 2.0);
    EXPECT_EQ(shown[0]->y(), -shown[0]->bitmapData()->height() / 2.0);
    EXPECT_TRUE(p.close_btn->visible());
}

TEST_F(ItemGetPopTest, ASecondItemDuringTheOpeningReplacesTheIconAndRestartsTheOpening) {
    playStarted();
    ItemGetPop& p = itemGetPop();
    scene->registGetItem(SWITCH);
    ticks(5);
    scene->registGetItem(ESACASE);
    EXPECT_EQ(p.currentFrame(), SteppedPopUp::OPEN_FRAME_START);
    EXPECT_EQ(p.stat, PopUp::STAT_OPENING);
    auto shown = pictures();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->bitmapData(), main->bitmapDataMaster->getItemIcon(ESACASE));
    EXPECT_EQ(ticksUntil([&] { return p.stat == PopUp::STAT_OPENED; }, 20), 13);
}

TEST_F(ItemGetPopTest, TheCloseButtonActsOnlyWhileOpenedAndHidesFromTheStartOfTheClosing) {
    playStarted();
    ItemGetPop& p = itemGetPop();
    scene->registGetItem(SWITCH);
    ticks(11);
    tap(*p.close_btn);  // its release comes on step 12, still opening
    EXPECT_EQ(p.stat, PopUp::STAT_OPENING);
    ticks(1);
    ASSERT_EQ(p.stat, PopUp::STAT_OPENED);
    testsupport::TraceCapture sounds("sound");
    tap(*p.close_btn);
    EXPECT_EQ(played(sounds), std::vector<std::string>{"ClickSound"});
    EXPECT_EQ(p.stat, PopUp::STAT_CLOSING);
    EXPECT_FALSE(p.close_btn->visible());
    EXPECT_TRUE(p._isActive());
    ticksUntil([&] { return p.stat == PopUp::STAT_CLOSED; }, 10);
    EXPECT_FALSE(p.close_btn->visible());
    // The next opening shows it again, without the sample and with one picture.
    scene->registGetItem(ESACASE);
    EXPECT_TRUE(p.close_btn->visible());
    EXPECT_EQ(pictures().size(), 1u);
}

TEST_F(ItemGetPopTest, ASilentRegistrationOpensNothingAndPlaysNothing) {
    playStarted();
    testsupport::TraceCapture sounds("sound");
    ASSERT_TRUE(scene->registGetItem(SWITCH, true));
    EXPECT_EQ(itemGetPop().stat, PopUp::STAT_CLOSED);
    EXPECT_TRUE(played(sounds).empty());
    EXPECT_EQ(scene->itemCtrl->getItemNum(), 1);
}

}  // namespace
