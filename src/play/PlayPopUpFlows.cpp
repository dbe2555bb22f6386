#include "play/PlayPopUpFlows.h"

#include <memory>

#include "play/GameScene.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "system/AdManager.h"

namespace {

GameScene* hostOf(const PopUp& popup) { return dynamic_cast<GameScene*>(popup.scene); }

}  // namespace

void PlayPopUpFlows::retryAfterInterstitial(PopUp& popup, StatusManager* stm) {
    GameScene* host = hostOf(popup);
    if (!host) return;
    AdManager* ads = popup.main ? popup.main->adManager.get() : nullptr;
    if (!ads || !stm) {
        host->_retry();
        return;
    }
    // The popup may stay open under the interstitial; the scene may be gone when it closes.
    std::weak_ptr<rt::DisplayObject> weak = popup.self();
    PopUp* p = &popup;
    bool waiting = ads->interCountStep(int(stm->selectStageNo()), [p, weak] {
        if (weak.expired()) return;
        if (GameScene* s = hostOf(*p)) s->_retry();
    });
    if (!waiting) host->_retry();
}

void PlayPopUpFlows::openFirstHint(PopUp& popup, StatusManager* stm) {
    GameScene* host = hostOf(popup);
    if (!host || !stm) return;
    const int n = int(stm->selectStageNo());
    if (stm->isStageHintReleased(n, 0)) {
        host->openHintPop();
        return;
    }
    std::weak_ptr<rt::DisplayObject> weak = popup.self();
    PopUp* p = &popup;
    host->playVideoReward([p, weak, stm, n](bool rewarded) {
        if (!rewarded) return;
        // The video was watched: the hint is the player's even if the scene went meanwhile.
        stm->releaseStageHint(n, 0);
        if (weak.expired()) return;
        if (GameScene* s = hostOf(*p)) s->openHintPop();
    });
}
