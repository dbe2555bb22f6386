/*
 * Runs the title screen and the stage select screen as two modes of one scene. The constructor
 * fetches the clip's parts, parks the select controls out of view and may start a countdown; the
 * start button or the end of that countdown leads through autoGoInGame to enterSelectMode. From
 * then on each frame also advances selectDisplayStep, which slides the controls in, asks about a
 * newly released stage and then leaves the choice to _tapStage. _taiki and _fukki pause and resume
 * the frame loop, music and banner, while _remove ends the listeners, countdown and ads before the
 * scene goes.
 */
#include "TitleScene.h"

#include <stdexcept>

#include "StatusManager.h"
#include "TitleHeader.h"
#include "PopUp.h"
#include "clips/title/ReleaseEffect.h"
#include "device/Capabilities.h"
#include "storage/SharedObject.h"
#include "display/ClassRegistry.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "player/Timer.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

namespace {

const rt::RegisterClass<TitleScene> registration(TitleScene::CLASS_NAME);

// For parts the scene can't work without: a missing one stops construction with its name in the
// message. The two text fields are fetched with part() instead, may be null, and are tested at
// each use.
template <class T>
T* need(const rt::MovieClip& c, const char* name) {
    T* p = c.part<T>(name);
    if (!p) throw std::runtime_error(std::string("TitleScene: the clip has no instance \"") + name + "\"");
    return p;
}

}  // namespace

// Static, so it outlasts the scene: once one title has passed through autoGoInGame, later titles
// in the same run build no countdown.
bool TitleScene::autoIn = false;

namespace {
// The ad manager keeps the banner callback beyond the title's life; it reaches the title
// that is alive when it fires, or none.
TitleScene* liveTitle = nullptr;
}  // namespace

TitleScene::TitleScene()
    : rt::MovieClip(std::string(CLASS_NAME)),
      main(Main::getInstance()),
      pro(main->pro.get()),
      soundMaster(main->soundMaster.get()),
      myClickManager(main->myClickManager.get()),
      sceneController(main->sceneController.get()),
      stm(main->stm) {
    liveTitle = this;
    titleHeader = need<TitleHeader>(*this, "header_mc");
    haikei = need<rt::MovieClip>(*this, "haikei");
    mask_mc = need<rt::MovieClip>(*this, "mask_mc");
    logo_mc = need<rt::MovieClip>(*this, "logo_mc");
    text_count = logo_mc->part<rt::TextField>("text_count");
    start_btn = need<rt::MovieClip>(*this, "start_btn");
    pageNo_mc = need<rt::MovieClip>(*this, "pageNo_mc");
    pageNo_text = pageNo_mc->part<rt::TextField>("_text");
    next_btn = need<rt::MovieClip>(*this, "next_btn");
    prev_btn = need<rt::MovieClip>(*this, "prev_btn");

    // The header must be at its display-adjusted height before setupSelectElements runs, because
    // that method records the current position as the one to slide back to.
    titleHeader->setY(titleHeader->y() + main->stdY);
    titleHeader->_init(main, this);
    setupSelectElements();
    // The effects are made once and reused by dispReleaseEffect, so RELEASE_EFF_NUM is also the
    // most that can play at the same time.
    for (int i = 0; i < RELEASE_EFF_NUM; ++i) {
        auto effect = rt::make<ReleaseEffect>();
        addChild(effect);
        releaseEffectVector.push_back(effect);
    }
    if (AdManager* a = ads()) {
        // The callback captures nothing and looks up liveTitle when it fires; a captured this
        // would dangle once the title is destroyed.
        a->initBanner([] {
            if (liveTitle) liveTitle->bannerLoaded();
        });
        a->initIntersitial();
    }
    if (!autoIn) {
        time_id = std::make_shared<rt::Timer>(COUNT_INTERVAL_MS, 0);
        time_id->addEventListener(rt::Timer::TIMER, this, [this](rt::Event&) { desCount(); });
        time_id->start();
    }
}

TitleScene::~TitleScene() {
    stopCountdown();
    // A newer title may already have put itself here, so only the title that still holds the
    // pointer clears it.
    if (liveTitle == this) liveTitle = nullptr;
}

// Records where each control rests, then moves it out of view for slideTo to bring back. The order
// matters: positions read after the move would make the hidden place the target. With stdY at -80,
// the page number and arrows first go down by 40. Run it once only, since each shift is relative
// to the current position.
void TitleScene::setupSelectElements() {
    const double halfStdY = main->stdY / 2.0;
    pageNo_mc->setY(pageNo_mc->y() - halfStdY);
    next_btn->setY(next_btn->y() - halfStdY);
    prev_btn->setY(prev_btn->y() - halfStdY);
    headerStdX = int(titleHeader->x());
    headerStdY = int(titleHeader->y());
    pageNoMcStdX = int(pageNo_mc->x());
    pageNoMcStdY = int(pageNo_mc->y());
    nextBtnStdX = int(next_btn->x());
    nextBtnStdY = int(next_btn->y());
    prevBtnStdX = int(prev_btn->x());
    prevBtnStdY = int(prev_btn->y());
    titleHeader->setY(titleHeader->y() - HEADER_HIDE_UP);
    // stdY plus the display height is the bottom edge of the visible area, so the page number
    // waits below it on tall displays too.
    pageNo_mc->setY(main->stdY + main->displaynHeight + PAGE_NO_HIDE_BELOW);
    next_btn->setX(next_btn->x() + ARROW_HIDE_SIDE);
    prev_btn->setX(prev_btn->x() - ARROW_HIDE_SIDE);
    next_btn->setVisible(false);
    prev_btn->setVisible(false);
}

// ---- Scene interface.

void TitleScene::_start() {
    // The first start sets the flag and plays the music directly; starts that find it set use the
    // fading call.
    if (main->startTitleFlg) {
        soundMaster->playFadeBGM(SoundMaster::BGM_Main1, BGM_FADE_MS);
    } else {
        main->startTitleFlg = true;
        soundMaster->playBGM(SoundMaster::BGM_Main1);
    }
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { play_loop(e); });
    listening = true;
    myClickManager->addEventListener(*start_btn, [this](rt::MouseEvent& e) { _start_btn(e); });
    if (sceneController) sceneController->push_display();
    if (AdManager* a = ads()) {
        if (a->zengamenCnt == 0) a->_start_jishaZengamen();
        else modeCheckFlg = true;
    }
    // The mask covers exactly the visible display area, so the background can scroll past its
    // edges without being drawn outside.
    mask_mc->setX(main->stdX);
    mask_mc->setY(main->stdY);
    mask_mc->setWidth(main->displayWidth);
    mask_mc->setHeight(main->displaynHeight);
    haikei->setY(main->stdY);
    haikei->setMask(mask_mc->self());
    // Returning from play skips the title and opens stage selection, except after the last stage.
    // With 50 stages, a last played number of 48 opens it, while 49 or a negative number stays on
    // the title.
    if (modeCheckFlg && main->lastPlayStageNo >= 0 && main->lastPlayStageNo != pro->STAGE_NUM() - 1) {
        enterSelectMode();
        startAd();
    }
}

void TitleScene::play_loop(rt::Event&) {
    if (mode == MODE_TITLE) {
        moveHaikei(HAIKEI_SPEED_HIGH);
    } else {
        moveHaikei(HAIKEI_SPEED_LOW);
        selectDisplayStep();
    }
}

void TitleScene::_remove() {
    removeEventListener(rt::Event::ENTER_FRAME, this);
    listening = false;
    // A countdown still running would switch a scene that is on its way out.
    stopCountdown();
    myClickManager->removeEventListenerAll(*this);
    if (AdManager* a = ads()) a->_adStopAll();
    titleHeader->_remove();
    stopAd();
}

void TitleScene::_delete() {}

void TitleScene::_taiki() {
    removeEventListener(rt::Event::ENTER_FRAME, this);
    listening = false;
    if (AdManager* a = ads()) a->_adStopAll();
    soundMaster->stopBGM();
    stopAd();
}

void TitleScene::_fukki() {
    // The listening flag keeps a resume without an earlier pause from adding a second frame
    // listener, which would double the scroll and slide speed.
    if (!listening) addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { play_loop(e); });
    listening = true;
    soundMaster->playBGM(SoundMaster::BGM_Main1);
    titleHeader->_reload();
    startAd();
}

void TitleScene::_chudan() { stopAd(); }
void TitleScene::_active() { startAd(); }

// ---- Title mode.

void TitleScene::desCount() {
    --timer_count;
    if (timer_count >= 1) {
        if (text_count) text_count->setText(std::to_string(timer_count));
        return;
    }
    stopCountdown();
    autoGoInGame();
}

// Shared end of the countdown and the start button. The mode test also covers a title that _start
// has already switched, where a countdown running out must not replay the sound or restart the
// slide-in.
void TitleScene::autoGoInGame() {
    if (mode == MODE_SELECT) return;  // an instance enters select mode once
    stopCountdown();
    autoIn = true;
    enterSelectMode();
    soundMaster->playSE(SoundMaster::SE_Select);
    startAd();
}

bool TitleScene::countdownRunning() const { return time_id && time_id->running(); }

// Can be called repeatedly, as several exits do: without a timer it returns at once. The listener
// goes before the timer is dropped, so no later tick reaches this scene.
void TitleScene::stopCountdown() {
    if (!time_id) return;
    time_id->removeEventListenersOf(this);
    time_id->stop();
    time_id.reset();
}

void TitleScene::_start_btn(rt::MouseEvent&) { autoGoInGame(); }

void TitleScene::enterSelectMode() {
    start_btn->stop();
    start_btn->setVisible(false);
    logo_mc->gotoAndPlay(2);
    mode = MODE_SELECT;
    selectStat = SELECT_STAT_DISP_INIT;
    pageNo_mc->setVisible(true);
    next_btn->setVisible(true);
    prev_btn->setVisible(true);
    // Has to follow the setVisible calls above, because it hides the arrow that has no page to
    // lead to.
    _reload();
}

// Scrolls upward and jumps back once half the picture has passed the top of the display. With stdY
// 0 and a height of 2000, the jump comes at y = -1000; it goes unnoticed only if both halves look
// alike.
void TitleScene::moveHaikei(int speed) {
    haikei->setY(haikei->y() - speed);
    if (haikei->y() + haikei->height() / 2 <= main->stdY) haikei->setY(main->stdY);
}

// ---- Select mode.

void TitleScene::_reload() {
    // The page index counts from 0, so nowPageMax is the last index and not a page count; index 0
    // is shown as page 1.
    next_btn->setVisible(selectPageIndex < nowPageMax);
    prev_btn->setVisible(selectPageIndex > 0);
    if (pageNo_text) pageNo_text->setText("第" + std::to_string(selectPageIndex + 1) + "页");
}

bool TitleScene::slideTo(rt::DisplayObject& obj, int stdX, int stdY) {
    const int dx = int(stdX - obj.x());
    const int dy = int(stdY - obj.y());
    obj.setX(obj.x() + dx * 0.3);
    obj.setY(obj.y() + dy * 0.3);
    if (dx * dx + dy * dy >= 25) return false;
    obj.setX(stdX);
    obj.setY(stdY);
    return true;
}

void TitleScene::selectDisplayStep() {
    switch (selectStat) {
        case SELECT_STAT_DISP_INIT:
            // Each control has its own flag because they arrive on different frames; one that has
            // settled is not moved again while the others finish.
            if (!headerOpenedFlg && slideTo(*titleHeader, headerStdX, headerStdY)) {
                headerOpenedFlg = true;
                if (titleHeader->data_fkds) titleHeader->data_fkds->setVisible(titleHeader->show_data_fkds);
            }
            if (!pageNoMcOpenedFlg) pageNoMcOpenedFlg = slideTo(*pageNo_mc, pageNoMcStdX, pageNoMcStdY);
            if (!nextBtnOpenedFlg) nextBtnOpenedFlg = slideTo(*next_btn, nextBtnStdX, nextBtnStdY);
            if (!prevBtnOpenedFlg) prevBtnOpenedFlg = slideTo(*prev_btn, prevBtnStdX, prevBtnStdY);
            if (headerOpenedFlg && pageNoMcOpenedFlg && nextBtnOpenedFlg && prevBtnOpenedFlg) {
                selectStat = SELECT_STAT_DISP_CLEAR;
                showFollowUs();
            }
            break;
        case SELECT_STAT_DISP_CLEAR:
            selectStat = SELECT_STAT_DISP_RELEASE;
            // The flag blocks _tapStage until the next frame's step clears it.
            releaseDispFlg = stm && stm->checkStageNewRelease();
            break;
        case SELECT_STAT_DISP_RELEASE:
            releaseDispFlg = false;
            selectStat = SELECT_STAT_SELECT;
            break;
        default:
            break;
    }
}

// The first tap on a stage selects it and a second tap starts it. With stage 3 selected, tapping 5
// only moves the selection; tapping 5 again plays it. The range check comes before the unsigned
// cast, which would turn -1 into a huge number.
void TitleScene::_tapStage(int stageNo) {
    if (releaseDispFlg || clearDispFlg) return;
    if (stageNo < 0 || stageNo >= pro->STAGE_NUM()) return;
    if (std::uint32_t(stageNo) != stm->selectStageNo()) {
        stm->selectStageNo(std::uint32_t(stageNo));
        _reload();
        soundMaster->playSE(SoundMaster::SE_Click);
        return;
    }
    // Read by a later title's _start to decide whether to open directly in select mode.
    main->lastPlayStageNo = stageNo;
    toGameStage(stageNo);
    soundMaster->playSE(SoundMaster::SE_Select);
}

void TitleScene::toGameStage(int stageNo) {
    if (stageNo < 0 || stageNo >= pro->STAGE_NUM()) return;
    // Only a stage that translates to the last number fades the title music out; for the others it
    // is left playing.
    if (pro->transrateStageCustomNo(stageNo) == pro->STAGE_NUM() - 1) soundMaster->stopFadeBGM(BGM_FADE_MS);
    stm->selectStageNo(std::uint32_t(stageNo));
    main->retryFlg = false;
    sceneController->toScene(GAME_SCENE_CLASS);
}

void TitleScene::toDataScene() { sceneController->addScene(DATA_SCENE_CLASS); }

// ---- Banner.

void TitleScene::startAd() {
    // Callers needn't check the mode: resuming on the plain title screen shows no banner.
    if (mode != MODE_SELECT) return;
    if (AdManager* a = ads()) a->showBanner();
}

void TitleScene::stopAd() {
    if (AdManager* a = ads()) a->hideBanner();
}


AdManager* TitleScene::ads() const { return main->adManager.get(); }

// ---- Sparkles and popups.

void TitleScene::dispReleaseEffect(int x, int y) {
    // Takes the first idle effect; when all are busy the request is dropped without notice.
    for (auto& effect : releaseEffectVector) {
        if (effect->_isActive()) continue;
        effect->setX(x);
        effect->setY(y);
        effect->_set();
        return;
    }
}

// Goes ahead at most once per stored record: the stored answer must be 1 or more, with no follow
// entry and no earlier showing. The mark is saved on every platform, although only Android opens
// the popup.
void TitleScene::showFollowUs() {
    auto anke = rt::SharedObject::getLocal(ANKE_SO);
    auto follow = rt::SharedObject::getLocal(FOLLOW_SO);
    auto show = rt::SharedObject::getLocal(SHOW_FOLLOW_SO);
    if (!show->data().get("showfollow").isUndefined()) return;
    const rt::Value answered = anke->data().get("anke");
    if (answered.isUndefined() || !follow->data().get("follow").isUndefined() || answered.toInt() < 1) return;
    if (rt::Capabilities::manufacturer().find("Android") != std::string::npos) openFollowMePop();
    show->data().set("showfollow", 1);
    show->flush();
}

void TitleScene::openFollowMePop() {
    if (followmePop) followmePop->_open();
}

void TitleScene::openAnkeEndPop(const std::string&) {
    if (ankeEndPop) ankeEndPop->_open();
}
