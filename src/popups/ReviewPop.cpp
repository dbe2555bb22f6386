/*
 * Turns the two buttons of the review prompt into a saved prompt step and, where due, the
 * thank-you popup. The close button leaves a note in callPopNo that call_closed acts on after the
 * closing; the review button opens the thank-you itself.
 */
#include "popups/ReviewPop.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "common/MyUtil.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_REVIEW, ReviewPop> registration;
const SteppedPopUp::RegistPopUpClass<ReviewPop> classRegistration(ReviewPop::CLASS_NAME);
}  // namespace

ReviewPop::ReviewPop(Main* main, GameScene* scene) : SteppedPopUp(CLASS_NAME, main, scene) {
    if (auto* in = part<rt::MovieClip>("_in")) {
        close_btn = in->part<rt::MovieClip>("close_btn");
        review_btn = in->part<rt::MovieClip>("review_btn");
    }
}

void ReviewPop::_init() {
    MyClickManager* m = clickManager();
    if (!m) return;
    if (close_btn) m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
    if (review_btn) m->addEventListener(*review_btn, [this](rt::MouseEvent& e) { _review_btn(e); });
}

// Searches from the last milestone down, so the array must rise for the highest one reached to
// win. If it held 5, 10 and 20, a count of 12 would fail 20, pass 10 at index 1 and give step 2; a
// count of 3 would give back `current`.
int ReviewPop::stepFor(int stageClearNum, int current) {
    const auto& steps = Pro::REVIEW_YUDO_STAGE_NUM_ARRAY;
    for (int i = int(steps.size()) - 1; i >= 0; --i)
        if (stageClearNum >= steps[std::size_t(i)]) return i + 1;
    return current;
}

void ReviewPop::advanceStep() {
    if (StatusManager* stm = status()) stm->reviewYudoStat(stepFor(stm->stageClearNum(), stm->reviewYudoStat()));
}

void ReviewPop::_close_btn(rt::MouseEvent&) {
    if (!isOpened()) return;
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
    hostClosePopUp(scene, this);
    // Straight from the questionnaire's best answer: the thank-you follows.
    if (StatusManager* stm = status(); stm && stm->reviewYudoStat() == 0) callPopNo = CALL_POP_ANKE_END;
    // Comes after the test for step 0 above, since it can overwrite that step.
    advanceStep();
}

// Acts while opening too; once the prompt closes a second tap would open the store page and
// restart the thank-you's opening again.
void ReviewPop::_review_btn(rt::MouseEvent&) {
    if (stat != STAT_OPENING && stat != STAT_OPENED) return;
    advanceStep();
    if (StatusManager* stm = status()) stm->reviewDoneFlg(true);
    MyUtil::_review();
    // callPopNo is left alone on this path, so call_closed does not open the thank-you a second
    // time.
    if (GameScene* host = gameScene()) {
        host->closePopUp(this);
        host->openAnkeEndPop();
    }
}

void ReviewPop::call_closed() {
    SteppedPopUp::call_closed();
    const int next = callPopNo;
    // Cleared before it is acted on, so a later closing does not open the thank-you again.
    callPopNo = CALL_POP_NONE;
    if (GameScene* host = gameScene(); host && next == CALL_POP_ANKE_END) host->openAnkeEndPop();
}

StatusManager* ReviewPop::status() const { return main ? main->stm : nullptr; }
