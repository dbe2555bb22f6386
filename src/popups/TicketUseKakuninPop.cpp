/*
 * Asks yes or no before a reward video and, on success, releases the chosen hint. The outcome
 * arrives in a callback that may run after the popup is gone, so it carries its own copies of what
 * the release needs.
 */
#include "popups/TicketUseKakuninPop.h"

#include <algorithm>
#include <memory>

#include "play/GameScene.h"
#include "app/StatusManager.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_TICKETUSEKAKUNIN, TicketUseKakuninPop> registration;
const SteppedPopUp::RegistPopUpClass<TicketUseKakuninPop> classRegistration(TicketUseKakuninPop::CLASS_NAME);
}  // namespace

TicketUseKakuninPop::TicketUseKakuninPop(Main* main, GameScene* scene) : SteppedPopUp(CLASS_NAME, main, scene) {
    if (auto* in = part<rt::MovieClip>("_in")) {
        yes_btn = in->part<rt::MovieClip>("yes_btn");
        no_btn = in->part<rt::MovieClip>("no_btn");
    }
}

void TicketUseKakuninPop::_init() {
    MyClickManager* m = clickManager();
    if (!m) return;
    if (yes_btn) m->addEventListener(*yes_btn, [this](rt::MouseEvent& e) { _yes_btn(e); });
    if (no_btn) m->addEventListener(*no_btn, [this](rt::MouseEvent& e) { _no_btn(e); });
}

// Forces hintNo into the valid slots: with HINT_NUM_MAX at 3, -1 would become 0 and 5 would become
// 2.
int TicketUseKakuninPop::slot() const { return std::clamp(hintNo, 0, Pro::HINT_NUM_MAX - 1); }

void TicketUseKakuninPop::_yes_btn(rt::MouseEvent&) {
    GameScene* host = gameScene();
    if (!isOpened() || !host) return;
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
    host->closePopUp(this);
    StatusManager* status = main ? main->stm : nullptr;
    std::weak_ptr<rt::DisplayObject> weak = self();
    // Copied now, since both fields can be rewritten for another opening before the video ends.
    const int stage = stageNo, hint = slot();
    host->playVideoReward([this, weak, status, stage, hint](bool rewarded) {
        if (!rewarded) return;
        // Done before the popup's lifetime is tested, so the reward is kept even if the popup has
        // gone. The status manager must outlive the video for this.
        if (status) status->releaseStageHint(stage, hint);
        // Past this point `this` is used, which is valid only while the popup exists.
        if (weak.expired()) return;
        if (GameScene* s = gameScene()) s->openHintPop();
    });
}

void TicketUseKakuninPop::_no_btn(rt::MouseEvent&) { closeFromButton(); }
