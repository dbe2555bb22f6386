// The game header in its play scene: the stage's number and name, the sound button's order
// (the click first, then both kinds switched, the flag left for the application to store)
// and the menu button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/GameHeader.h"
#include "play/GameScene.h"
#include "app/Main.h"
#include "TestStage.h"
#include "display/TextField.h"

namespace {

class GameHeaderTest : public testbench::GameSceneBench {
protected:
    // The header slid into its place, then a tap at the centre of one of its buttons.
    void tap(rt::DisplayObject& button) {
        rt::Rectangle r = button.getBounds(&player->stage());
        player->pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        player->tick();
        player->pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    }
    GameHeader& startedHeader(int selectNo) {
        buildAndStart(selectNo);
        ticks(20);
        return *scene->gameHeader;
    }
    // "op asset volume" of every play and volume line.
    static std::vector<std::string> ops(const testsupport::TraceCapture& c) {
        std::vector<std::string> out;
        for (auto& l : c.lines())
            if (l["op"] == "play" || l["op"] == "volume")
                out.push_back(l["op"].get<std::string>() + " " + l["asset"].get<std::string>() + " " +
                              l["volume"].dump());
        return out;
    }
};

TEST_F(GameHeaderTest, ShowsTheStageNumberCountedFromOneAndItsName) {
    // The name row is the custom stage number's (35 at select-order number 0).
    for (auto [n, name] : {std::pair{0, "ステージ35"}, {BONUS_SELECT_NO, "ステージ39"}}) {
        GameHeader& h = *build(n).gameHeader;
        EXPECT_EQ(h.stageNo_text->text(), std::to_string(n + 1));
        EXPECT_EQ(h.stageName_text->text(), name);
        scene->_remove();
        main->removeChild(scene.get());
        scene.reset();
    }
    GameHeader& h = *build(0).gameHeader;
    h._init(main.get(), scene.get(), 99);
    EXPECT_EQ(h.stageName_text->text(), "");
}

TEST_F(GameHeaderTest, TheSoundButtonClicksBeforeItMutesOrUnmutesBothKinds) {
    GameHeader& h = startedHeader(0);
    EXPECT_EQ(h.sound_btn->currentFrameLabel(), GameHeader::FRAME_ON);
    {
        testsupport::TraceCapture sounds("sound");
        tap(*h.sound_btn);
        EXPECT_TRUE(main->soundNGFlg);
        EXPECT_TRUE(main->soSaveFlg);
        EXPECT_EQ(h.sound_btn->currentFrameLabel(), GameHeader::FRAME_OFF);
        EXPECT_EQ(ops(sounds), (std::vector<std::string>{"play ClickSound 0.5", "volume ClickSound 0"}));
    }
    main->soSaveFlg = false;
    testsupport::TraceCapture sounds("sound");
    tap(*h.sound_btn);
    EXPECT_FALSE(main->soundNGFlg);
    EXPECT_TRUE(main->soSaveFlg);
    EXPECT_EQ(h.sound_btn->currentFrameLabel(), GameHeader::FRAME_ON);
    ASSERT_GE(sounds.lines().size(), 2u);
    EXPECT_EQ(ops(sounds).front(), "play ClickSound 0");
    EXPECT_EQ(ops(sounds).back(), "volume ClickSound 0.5");
}

TEST_F(GameHeaderTest, AStoredSoundOffShowsAtTheStartAndTheMenuButtonOpensTheMenu) {
    main->soundNGFlg = true;
    usePopups({GameScene::POP_MENU});
    GameHeader& h = startedHeader(0);
    EXPECT_EQ(h.sound_btn->currentFrameLabel(), GameHeader::FRAME_OFF);
    testsupport::TraceCapture sounds("sound");
    tap(*h.menu_btn);
    EXPECT_EQ(scene->popup(GameScene::POP_MENU)->stat, PopUp::STAT_OPENING);
    ASSERT_EQ(sounds.lines().size(), 1u);
    EXPECT_EQ(sounds.lines()[0]["asset"], "ClickSound");

    h._remove();
    tap(*h.sound_btn);
    EXPECT_TRUE(main->soundNGFlg);
}

}  // namespace
