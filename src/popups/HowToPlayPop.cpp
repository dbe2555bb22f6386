/*
 * Plays a long clip with sounds tied to its frames and lets the player close or repeat it. The
 * clip waits on frame 1 during the fade, call_opened starts it at FRAME_PLAY, and the script on
 * FRAME_END stops it and offers the buttons. As the class derives from PopUp directly, it reports
 * its opening and closing to the scene through SteppedPopUp's static helpers.
 */
#include "popups/HowToPlayPop.h"

#include "play/GameScene.h"
#include "app/StatusManager.h"
#include "popups/SteppedPopUp.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {

const GameScene::RegistPopup<GameScene::POP_HOWTOPLAY, HowToPlayPop> registration;
const SteppedPopUp::RegistPopUpClass<HowToPlayPop> classRegistration(HowToPlayPop::CLASS_NAME);

// A sound and the frame of the clip that triggers it.
struct Cue {
    int frame;
    const char* id;
};
// All cues lie between FRAME_PLAY and FRAME_END, so a replay meets each of them again.
constexpr Cue CUES[] = {{14, SoundMaster::SE_Eat},
                        {35, SoundMaster::SE_Eat},
                        {56, SoundMaster::SE_Eat},
                        {225, SoundMaster::SE_Item},
                        {355, SoundMaster::SE_Umbrella}};

void hide(rt::DisplayObject* obj) {
    if (obj) obj->setVisible(false);
}

}  // namespace

HowToPlayPop::HowToPlayPop(Main* main, GameScene* scene) : PopUp(CLASS_NAME, main, scene, 0.5, 0.5, FADE_TYPE_ALL) {
    close_btn = part<rt::MovieClip>("close_btn");
    replay_btn = part<rt::MovieClip>("replay_btn");
    close_btn2 = part<rt::MovieClip>("close_btn2");
    hide(close_btn);
    hide(replay_btn);
    hide(close_btn2);
    addFrameScripts();
}

void HowToPlayPop::addFrameScripts() {
    // Holds the clip still while the popup fades in, so neither the animation nor its sounds start
    // early.
    addFrameScript(1, [this] { stop(); });
    for (const Cue& cue : CUES) addFrameScript(cue.frame, [this, id = cue.id] { playSE(id); });
    addFrameScript(FRAME_END, [this] {
        showButtons();
        stop();
    });
}

void HowToPlayPop::playSE(const char* id) {
    if (main && main->soundMaster) main->soundMaster->playSE(id);
}

void HowToPlayPop::showButtons() {
    if (close_btn) close_btn->setVisible(true);
    if (replay_btn) replay_btn->setVisible(true);
}

void HowToPlayPop::_init() {
    MyClickManager* m = main ? main->myClickManager.get() : nullptr;
    if (!m) return;
    // Both close buttons share one handler; they differ only in when they are visible.
    for (rt::MovieClip* btn : {close_btn, close_btn2})
        if (btn) m->addEventListener(*btn, [this](rt::MouseEvent& e) { _close_btn(e); });
    if (replay_btn) m->addEventListener(*replay_btn, [this](rt::MouseEvent& e) { _replay_btn(e); });
}

void HowToPlayPop::_remove() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(*this);
}

// The point is dropped on purpose of the signature: PopUp then gets (0, 0), which means a fade in
// place without a slide. _close does the same.
void HowToPlayPop::_open(int, int) { PopUp::_open(); }

void HowToPlayPop::_close(int, int) { PopUp::_close(); }

void HowToPlayPop::call_opened() {
    PopUp::call_opened();
    gotoAndPlay(FRAME_PLAY);
    SteppedPopUp::hostPopupOpened(scene, this);
}

void HowToPlayPop::call_closed() {
    PopUp::call_closed();
    SteppedPopUp::hostPopupClosed(scene, this);
}

void HowToPlayPop::_replay_btn(rt::MouseEvent&) {
    // Presses during the fades are ignored, as stat is then opening or closing.
    if (stat != STAT_OPENED) return;
    gotoAndPlay(FRAME_PLAY);
    hide(replay_btn);
    hide(close_btn);
    playSE(SoundMaster::SE_Click);
    // The clip is far from its end again, so this button is the way out during a replay.
    if (close_btn2) close_btn2->setVisible(true);
}

void HowToPlayPop::_close_btn(rt::MouseEvent&) {
    if (stat != STAT_OPENED) return;
    // Saved for any accepted close, whether or not the scene can host popups.
    if (StatusManager* stm = main->stm) stm->howToPlayFlg(true);
    if (SteppedPopUp::isHost(scene)) {
        playSE(SoundMaster::SE_Click);
        SteppedPopUp::hostClosePopUp(scene, this);
    }
    hide(replay_btn);
    hide(close_btn);
    playSE(SoundMaster::SE_Select);
    // Keeps a replay that was closed midway from reaching further sound cues while it fades out.
    stop();
}
