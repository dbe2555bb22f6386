/*
 * Plays the questionnaire popup through its buttons and checks what an answer leaves behind: a
 * result and a step in the status manager, a mark in a local shared object, and for the two
 * unhappy answers a thanks popup once the first has closed. Since the mark outlives the popup,
 * stored objects are forgotten before and after each test.
 */
#include "popups/AnkePop.h"

#include "popups/AnkeEndPop.h"
#include "GamePopupsBench.h"
#include "storage/SharedObject.h"

namespace {

using popbench::PlayBench;
using popbench::readAsset;

class AnkePopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::SharedObject::forgetAll();
        rt::Library::instance().loadText("p4popups.json", readAsset("library/p4popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_ANKE, G::popupClassOf<G::POP_ANKE, AnkePop>());
        G::registPopupClass(G::POP_ANKEEND, G::popupClassOf<G::POP_ANKEEND, AnkeEndPop>());
    }
    void TearDown() override {
        PlayBench::TearDown();
        rt::SharedObject::forgetAll();
    }
    AnkePop& anke() const { return pop<AnkePop>(GameScene::POP_ANKE); }
    AnkeEndPop& thanks() const { return pop<AnkeEndPop>(GameScene::POP_ANKEEND); }
    // The play scene's opener is empty, so the questionnaire is opened as the scene would.
    void openAnke() {
        anke()._open();
        ticksUntil([&] { return anke().stat == PopUp::STAT_OPENED; }, 40);
    }
    static rt::Value answered() { return rt::SharedObject::getLocal(AnkePop::ANKE_SO)->data().get(AnkePop::ANKE_KEY); }
};

TEST_F(AnkePopTest, EachAnswerStoresItsResultAndLeadsOn) {
    struct Case {
        int button;
        int stepBefore;
        int result;
        int stepAfter;
        bool thanksOpens;
    };
    const Case cases[] = {
        {1, 0, StatusManager::ANKE_RESULT_BAD, 1, true},
        {2, 0, StatusManager::ANKE_RESULT_NOTGOOD, 1, true},
        {1, 2, StatusManager::ANKE_RESULT_BAD, 2, true},
        {3, 0, StatusManager::ANKE_RESULT_GOOD, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + ", step " + std::to_string(c.stepBefore));
        // The mark from the case before has to go, or the check for 1 below would pass without
        // this tap storing anything.
        rt::SharedObject::getLocal(AnkePop::ANKE_SO)->clear();
        playStarted();
        stm->reviewYudoStat(c.stepBefore);
        openAnke();
        rt::MovieClip* btn = std::array{anke().btn1, anke().btn2, anke().btn3}[c.button - 1];
        tap(*btn);
        EXPECT_EQ(anke().stat, PopUp::STAT_CLOSING);
        EXPECT_EQ(stm->ankeResult(), c.result);
        // An unhappy answer moves the step from 0 to 1 but leaves a 2 as it is; a good answer
        // leaves 0 unchanged.
        EXPECT_EQ(stm->reviewYudoStat(), c.stepAfter);
        EXPECT_EQ(answered().toInt(), 1);
        ASSERT_GT(ticksUntil([&] { return anke().stat == PopUp::STAT_CLOSED; }, 40), 0);
        EXPECT_EQ(anke().callPopNo, AnkePop::CALL_POP_NONE);
        // Compares two booleans, so the good answer is also checked for not opening the thanks
        // popup. It is read only after the questionnaire has closed.
        EXPECT_EQ(thanks().stat == PopUp::STAT_OPENING, c.thanksOpens);
    }
}

TEST_F(AnkePopTest, AnswersOutsideTheOpenedStateChangeNothing) {
    playStarted();
    anke()._open();
    ticks(2);
    tap(*anke().btn1);
    EXPECT_EQ(stm->ankeResult(), StatusManager::ANKE_RESULT_NONE);
    EXPECT_EQ(stm->reviewYudoStat(), 0);
    EXPECT_TRUE(answered().isUndefined());

    ticksUntil([&] { return anke().stat == PopUp::STAT_OPENED; }, 40);
    // Covers the other side of the opened state: the scene has begun the close, so a tap on the
    // third button comes too late to count.
    scene->closePopUp(&anke());
    tap(*anke().btn3);
    EXPECT_EQ(stm->ankeResult(), StatusManager::ANKE_RESULT_NONE);
    EXPECT_TRUE(answered().isUndefined());
    EXPECT_EQ(anke().callPopNo, AnkePop::CALL_POP_NONE);
}

}  // namespace
