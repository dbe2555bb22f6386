/*
 * Turns a tap on one of three buttons into a stored result and a follow-up popup. _init tags the
 * buttons, _btn reads the tag back, and answer records the result and asks the host to close. The
 * choice of follow-up waits in callPopNo until call_closed uses it.
 */
#include "popups/AnkePop.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "storage/SharedObject.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_ANKE, AnkePop> registration;
const SteppedPopUp::RegistPopUpClass<AnkePop> classRegistration(AnkePop::CLASS_NAME);
}  // namespace

AnkePop::AnkePop(Main* main, GameScene* scene) : SteppedPopUp(CLASS_NAME, main, scene) {
    if (auto* in = part<rt::MovieClip>("_in")) {
        btn1 = in->part<rt::MovieClip>("btn1");
        btn2 = in->part<rt::MovieClip>("btn2");
        btn3 = in->part<rt::MovieClip>("btn3");
    }
}

void AnkePop::_init() {
    MyClickManager* m = clickManager();
    if (!m) return;
    int tag = 1;
    for (rt::MovieClip* btn : {btn1, btn2, btn3}) {
        if (btn) {
            m->addEventListener(*btn, [this](rt::MouseEvent& e) { _btn(e); });
            m->setKey(*btn, tag);
        }
        // Counted even when a button is absent, so the others keep their meaning: without btn2,
        // btn3 still gets tag 3.
        ++tag;
    }
}

void AnkePop::_btn(rt::MouseEvent& e) {
    if (!isOpened()) return;
    MyClickManager* m = clickManager();
    answer(m ? int(m->getKey(e)) : 0);
    markAnswered();
}

void AnkePop::answer(int tag) {
    StatusManager* stm = main ? main->stm : nullptr;
    if (!stm) return;
    if (tag == 1 || tag == 2) {
        // Only a state of 0 moves to 1; a later state is left as it is.
        if (stm->reviewYudoStat() == 0) stm->reviewYudoStat(1);
        stm->ankeResult(tag == 1 ? StatusManager::ANKE_RESULT_BAD : StatusManager::ANKE_RESULT_NOTGOOD);
        callPopNo = CALL_POP_ANKE_END;
    } else if (tag == 3) {
        stm->ankeResult(StatusManager::ANKE_RESULT_GOOD);
        callPopNo = CALL_POP_REVIEW;
    } else {
        return;
    }
    // callPopNo has to be set by now, because call_closed reads it once the closing is done.
    hostClosePopUp(scene, this);
}

void AnkePop::markAnswered() {
    auto so = rt::SharedObject::getLocal(ANKE_SO);
    so->data().set(ANKE_KEY, 1);
    so->flush();
}

void AnkePop::call_closed() {
    SteppedPopUp::call_closed();
    const int next = callPopNo;
    // Cleared before anything opens, so a later closing without an answer leads nowhere.
    callPopNo = CALL_POP_NONE;
    GameScene* host = gameScene();
    if (!host) return;
    if (next == CALL_POP_ANKE_END) host->openAnkeEndPop();
    else if (next == CALL_POP_REVIEW) host->openReviewPop();
}
