// The hint confirmation in the play scene: its buttons act only while opened; "no" only
// closes, "yes" closes and asks for a video (none ready here: the video-failed popup opens and
// nothing is released).
#include "GamePopupsBench.h"

#include "popups/TicketUseKakuninPop.h"

namespace {

using popbench::PlayBench;

class TicketUseKakuninPopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p3popups.json", popbench::readAsset("library/p3popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_TICKETUSEKAKUNIN,
                            G::popupClassOf<G::POP_TICKETUSEKAKUNIN, TicketUseKakuninPop>());
    }
    TicketUseKakuninPop& kakunin() const { return pop<TicketUseKakuninPop>(GameScene::POP_TICKETUSEKAKUNIN); }
};

TEST_F(TicketUseKakuninPopTest, NoClosesAndYesAsksForTheVideoOnlyWhenOpened) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        playStarted(2);
        scene->openTicketUseKakuninPop(1);
        TicketUseKakuninPop& p = kakunin();
        EXPECT_EQ(p.hintNo, 1);
        rt::MovieClip* btn = yes ? p.yes_btn : p.no_btn;
        tap(*btn);
        EXPECT_EQ(p.stat, PopUp::STAT_OPENING);
        ticksUntil([&] { return p.stat == PopUp::STAT_OPENED; }, 20);
        tap(*btn);
        EXPECT_EQ(p.stat, PopUp::STAT_CLOSING);
        EXPECT_EQ(failPop().opens, yes ? 1 : 0);
        EXPECT_FALSE(stm->isStageHintReleased(2, 1));
        leave();
    }
}

}  // namespace
