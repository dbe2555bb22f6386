/*
 * Keeps a popup's clip in step with the base class's state and passes its opening and closing on
 * to the host scene. _open and _close set frameCnt to the start of a run of frames, and play_loop
 * holds that frame and picks the next. Host calls go through a table keyed by class name, where
 * hostFor finds the entry whose test accepts the scene.
 */
#include "popups/SteppedPopUp.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const SteppedPopUp::RegistHost<GameScene> gameSceneHost(GameScene::CLASS_NAME);
}

// The table is built on first use, so static RegistHost objects in other source files can register
// whatever order they are constructed in.
std::map<std::string, SteppedPopUp::Host>& SteppedPopUp::hosts() {
    static std::map<std::string, Host> table;
    return table;
}

void SteppedPopUp::registHost(const std::string& className, Host host) { hosts()[className] = std::move(host); }

void SteppedPopUp::unregistHost(const std::string& className) { hosts().erase(className); }

const SteppedPopUp::Host* SteppedPopUp::hostFor(IFScene* scene) {
    if (!scene) return nullptr;
    // Entries are tried in name order and the first match wins, which matters if one registered
    // scene class derives from another. The returned pointer is good until that entry is erased;
    // adding other hosts does not move it.
    for (auto& [name, host] : hosts())
        if (host.is && host.is(scene)) return &host;
    return nullptr;
}

bool SteppedPopUp::hostPopupOpened(IFScene* scene, PopUp* popup) {
    const Host* h = hostFor(scene);
    if (!h) return false;
    h->call_popupOpened(scene, popup);
    return true;
}

bool SteppedPopUp::hostPopupClosed(IFScene* scene, PopUp* popup) {
    const Host* h = hostFor(scene);
    if (!h) return false;
    h->call_popupClosed(scene, popup);
    return true;
}

bool SteppedPopUp::hostClosePopUp(IFScene* scene, PopUp* popup) {
    const Host* h = hostFor(scene);
    if (!h) return false;
    h->closePopUp(scene, popup);
    return true;
}

// The base takes durations in seconds, so the frame counts are divided by the default rate. The
// casts keep the fraction: at 24 frames a second, 13 / 24 in whole numbers would be 0.
SteppedPopUp::SteppedPopUp(const std::string& className, Main* main, IFScene* scene, bool activeWhileClosing)
    : PopUp(className, main, scene, double(OPEN_FRAME_NUM) / Main::DEFALT_FPS,
            double(CLOSE_FRAME_NUM) / Main::DEFALT_FPS, FADE_TYPE_CANCEL),
      activeWhileClosing_(activeWhileClosing) {
    addFrameScript(1, [this] {
        stop();
        setVisible(false);
    });
    addFrameScript(OPEN_FRAME_START, [this] { setVisible(true); });
    addFrameScript(OPEN_FRAME_END, [this] { stop(); });
}

void SteppedPopUp::_remove() {
    if (MyClickManager* m = clickManager()) m->removeEventListenerAll(*this);
}

void SteppedPopUp::_open(int, int) {
    PopUp::_open();
    // The first frame is held at once and again by the first step, because play_loop advances
    // frameCnt after holding it.
    frameCnt = OPEN_FRAME_START;
    holdFrame(frameCnt);
}

void SteppedPopUp::_close(int, int) {
    PopUp::_close();
    frameCnt = CLOSE_FRAME_START;
    holdFrame(frameCnt);
}

void SteppedPopUp::play_loop(rt::Event& event) {
    PopUp::play_loop(event);
    // Held after the base has updated `stat` but before the next frame is chosen. With 13 opening
    // steps, step 13 turns the popup opened while still holding frame 14, and frame 15 follows on
    // the next step.
    holdFrame(frameCnt);
    switch (stat) {
        case STAT_OPENING:
        case STAT_CLOSING:
            ++frameCnt;
            break;
        case STAT_OPENED:
            frameCnt = OPEN_FRAME_END;
            break;
        default:
            frameCnt = CLOSE_FRAME_END;
            // A clip shorter than 22 frames has no closing end to rest on, so it parks at 22 minus
            // its length: 15 frames give frame 7.
            if (totalFrames() < CLOSE_FRAME_END) frameCnt = CLOSE_FRAME_END - totalFrames();
            // A short clip may rest on its showing frame; closed stays hidden.
            setVisible(false);
            break;
    }
}

bool SteppedPopUp::_isActive() {
    if (activeWhileClosing_) return stat != STAT_CLOSED;
    return PopUp::_isActive();
}

void SteppedPopUp::call_opened() {
    PopUp::call_opened();
    hostPopupOpened(scene, this);
}

void SteppedPopUp::call_closed() {
    PopUp::call_closed();
    hostPopupClosed(scene, this);
}

GameScene* SteppedPopUp::gameScene() const { return dynamic_cast<GameScene*>(scene); }

void SteppedPopUp::closeFromButton() {
    if (!isOpened()) return;
    // Sounds before the host is looked up, so with no registered host the click is heard but the
    // popup stays open.
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
    hostClosePopUp(scene, this);
}

MyClickManager* SteppedPopUp::clickManager() const { return main ? main->myClickManager.get() : nullptr; }

SoundMaster* SteppedPopUp::soundMaster() const { return main ? main->soundMaster.get() : nullptr; }

void SteppedPopUp::holdFrame(int frame) { gotoAndStop(frame); }
