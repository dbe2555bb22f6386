/*
 * Runs the title as two modes driven by one frame listener. The constructor collects the clips,
 * stores resting places, builds pages, effects and popups, and may start the countdown; _start
 * then adds the listeners. A countdown end or a start tap goes through autoGoInGame to
 * enterSelectMode, after which selectStat steps through slide-in, stamps and stage openings to
 * normal selection. Page turns run beside that, with selectPageIndex naming the page being shown
 * or brought in. _taiki and _fukki pause and resume the scene, while _remove takes its listeners
 * down.
 */
#include "title/TitleScene.h"

#include <stdexcept>

#include "popups/AnkeEndPop.h"
#include "popups/FollowmePop.h"
#include "pomlastage/IFPomlaStage.h"
#include "title/IFSelectPanel.h"
#include "app/StatusManager.h"
#include "app/SlideIn.h"
#include "popups/SteppedPopUp.h"
#include "title/TitleHeader.h"
#include "popups/PopUp.h"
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
const SteppedPopUp::RegistHost<TitleScene> popupHost(TitleScene::CLASS_NAME);

// Fetches a child the scene can't work without and throws if it is absent or of another type, so
// the pointers set with it need no later null test. The two text fields are fetched with part
// directly and may be null.
template <class T>
T* need(const rt::MovieClip& c, const char* name) {
    T* p = c.part<T>(name);
    if (!p) throw std::runtime_error(std::string("TitleScene: the clip has no instance \"") + name + "\"");
    return p;
}

}  // namespace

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

    // The header gets its screen offset before setupSelectElements, which records the current
    // position as the resting place.
    titleHeader->setY(titleHeader->y() + main->stdY);
    titleHeader->_init(main, this);
    setupSelectElements();
    buildPanels();
    for (int i = 0; i < RELEASE_EFF_NUM; ++i) {
        auto effect = rt::make<ReleaseEffect>();
        addChild(effect);
        releaseEffectVector.push_back(effect);
    }
    buildPopups();
    if (AdManager* a = ads()) {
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
    // The pointer is cleared only if it still names this title; a newer title built before this
    // one is destroyed keeps its banner callback.
    if (liveTitle == this) liveTitle = nullptr;
}

void TitleScene::setupSelectElements() {
    // Pages are spaced one display width apart, so this must be set before buildPanels places
    // them.
    PANEL_KANKAKU = main->displayWidth;
    const double halfStdY = main->stdY / 2.0;
    pageNo_mc->setY(pageNo_mc->y() - halfStdY);
    next_btn->setY(next_btn->y() - halfStdY);
    prev_btn->setY(prev_btn->y() - halfStdY);
    // Resting places are stored before the elements are pushed to their hidden start places below;
    // slideInStep uses them as its targets.
    headerStdX = int(titleHeader->x());
    headerStdY = int(titleHeader->y());
    pageNoMcStdX = int(pageNo_mc->x());
    pageNoMcStdY = int(pageNo_mc->y());
    nextBtnStdX = int(next_btn->x());
    nextBtnStdY = int(next_btn->y());
    prevBtnStdX = int(prev_btn->x());
    prevBtnStdY = int(prev_btn->y());
    titleHeader->setY(titleHeader->y() - HEADER_HIDE_UP);
    pageNo_mc->setY(main->stdY + main->displaynHeight + PAGE_NO_HIDE_BELOW);
    next_btn->setX(next_btn->x() + ARROW_HIDE_SIDE);
    prev_btn->setX(prev_btn->x() - ARROW_HIDE_SIDE);
    next_btn->setVisible(false);
    prev_btn->setVisible(false);
}

void TitleScene::buildPanels() {
    auto* dummy = need<rt::MovieClip>(*this, "panel_dummy");
    // The placeholder clip only supplies the resting place of the pages and is then taken off the
    // scene.
    panelStdX = int(dummy->x());
    panelStdY = int(dummy->y());
    dummy->setVisible(false);
    removeChild(dummy);
    // The bound is inclusive: with nowPageMax at 5 this builds six pages, SelectPanel0 to
    // SelectPanel5. pageTurnStep indexes panelArr up to nowPageMax without a check, so a page that
    // can't be made ends construction.
    for (int i = 0; i <= nowPageMax; ++i) {
        auto made = rt::ClassRegistry::instance().create(PANEL_CLASS_PREFIX + std::to_string(i));
        auto panel = std::dynamic_pointer_cast<IFSelectPanel>(made);
        if (!panel) throw std::runtime_error("TitleScene: class " + std::string(PANEL_CLASS_PREFIX) + std::to_string(i) + " is no select page");
        panel->_init(main, this);
        panel->setX(panelStdX + PANEL_KANKAKU * i);
        panel->setY(panelStdY);
        panel->setVisible(false);
        // Inserting at the header's own index pushes the header up by one, so it stays in front of
        // the pages.
        addChildAt(panel, getChildIndex(titleHeader));
        panelArr.push_back(panel);
    }
    nextPanelStdX = panelStdX + PANEL_KANKAKU;
    prevPanelStdX = panelStdX - PANEL_KANKAKU;
    // This is an integer division. A width of 640 gives -128 per frame and covers the distance in
    // five frames; 642 also gives -128 and ends 2 short, which settlePageTurn corrects.
    nextMoveSpeed = (panelStdX - nextPanelStdX) / MOVE_CNT_MAX;
    prevMoveSpeed = (panelStdX - prevPanelStdX) / MOVE_CNT_MAX;
    for (auto& panel : panelArr) {
        std::vector<int> stages;
        for (int n = 0; n < panel->STAGE_NUM; ++n) stages.push_back(panel->STAGE_START_NO + n);
        panelStageNoVector.push_back(stages);
    }
}

void TitleScene::buildPopups() {
    ankeEndPop = rt::make<AnkeEndPop>(main, this);
    followmePop = rt::make<FollowmePop>(main, this);
    popupVector = {ankeEndPop.get(), followmePop.get()};
    // Popups are added after the pages and effects, which puts them in front.
    for (PopUp* popup : popupVector) {
        popup->_init();
        addChild(popup->self());
    }
}

// ---- Scene interface.

void TitleScene::_start() {
    if (main->startTitleFlg) {
        soundMaster->playFadeBGM(SoundMaster::BGM_Main1, BGM_FADE_MS);
    } else {
        main->startTitleFlg = true;
        soundMaster->playBGM(SoundMaster::BGM_Main1);
    }
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { play_loop(e); });
    listening = true;
    myClickManager->addEventListener(*start_btn, [this](rt::MouseEvent& e) { _start_btn(e); });
    myClickManager->addEventListener(*next_btn, [this](rt::MouseEvent& e) { _next_btn(e); });
    myClickManager->addEventListener(*prev_btn, [this](rt::MouseEvent& e) { _prev_btn(e); });
    if (sceneController) sceneController->push_display();
    // Select mode can be entered straight from _start only if modeCheckFlg is set here, which
    // takes an ad manager whose zengamenCnt is not 0.
    if (AdManager* a = ads()) {
        if (a->zengamenCnt == 0) a->_start_jishaZengamen();
        else modeCheckFlg = true;
    }
    mask_mc->setX(main->stdX);
    mask_mc->setY(main->stdY);
    mask_mc->setWidth(main->displayWidth);
    mask_mc->setHeight(main->displaynHeight);
    haikei->setY(main->stdY);
    haikei->setMask(mask_mc->self());
    // The page must be chosen before enterSelectMode below, which moves the shown page to its
    // start place. A selected number found on no page gives -1 and leaves page 0.
    if (const int page = getPanelIndex(int(stm->selectStageNo())); page >= 0) selectPageIndex = page;
    // After a played stage the title skips its title mode, except after the last number. With 30
    // stages, 0 to 28 lead straight to select mode, while 29 or a negative number does not.
    if (modeCheckFlg && main->lastPlayStageNo >= 0 && main->lastPlayStageNo != pro->STAGE_NUM() - 1) {
        enterSelectMode();
        startAd();
    }
}

void TitleScene::play_loop(rt::Event& event) {
    // The loop walks a copy, so a popup that changes popupVector during its step can't invalidate
    // the iteration. An active popup then freezes the background, page turns and slide-in below
    // it.
    for (PopUp* popup : std::vector<PopUp*>(popupVector)) popup->play_loop(event);
    if (popupHost.anyActive()) return;
    if (mode == MODE_TITLE) {
        moveHaikei(HAIKEI_SPEED_HIGH);
    } else {
        pageTurnStep();
        moveHaikei(HAIKEI_SPEED_LOW);
        selectDisplayStep(event);
    }
}

void TitleScene::_remove() {
    removeEventListener(rt::Event::ENTER_FRAME, this);
    listening = false;
    // A countdown still running would switch a scene that is on its way out.
    stopCountdown();
    myClickManager->removeEventListenerAll(*this);
    if (AdManager* a = ads()) a->_adStopAll();
    for (auto& panel : panelArr) panel->_remove();
    for (PopUp* popup : popupVector) popup->_remove();
    titleHeader->_remove();
    stopAd();
}

void TitleScene::_delete() {}

// Pauses without touching the button listeners or the pages, so _fukki only has to restore the
// frame listener, music, header and banner.
void TitleScene::_taiki() {
    removeEventListener(rt::Event::ENTER_FRAME, this);
    listening = false;
    if (AdManager* a = ads()) a->_adStopAll();
    soundMaster->stopBGM();
    stopAd();
}

void TitleScene::_fukki() {
    // The flag keeps the frame listener from being added twice when the scene was not paused
    // first.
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
    // Counting from 3, the first two ticks write 2 and 1; the third reaches 0, writes nothing and
    // enters select mode.
    --timer_count;
    if (timer_count >= 1) {
        if (text_count) text_count->setText(std::to_string(timer_count));
        return;
    }
    stopCountdown();
    autoGoInGame();
}

void TitleScene::autoGoInGame() {
    if (mode == MODE_SELECT) return;  // an instance enters select mode once
    stopCountdown();
    autoIn = true;
    enterSelectMode();
    soundMaster->playSE(SoundMaster::SE_Select);
    startAd();
}

bool TitleScene::countdownRunning() const { return time_id && time_id->running(); }

// Leaves time_id null, so a repeated call returns at once. That matters because desCount stops the
// countdown and then calls autoGoInGame, which stops it again.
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
    // The shown page starts one display width to the right of its place in the row. At a width of
    // 640, page 0 starts 640 from the resting place and page 2 starts 1920 from it.
    if (IFSelectPanel* panel = shownPanel()) panel->setX(panel->x() + main->displayWidth);
    pageNo_mc->setVisible(true);
    next_btn->setVisible(true);
    prev_btn->setVisible(true);
    // This follows the setVisible calls because it hides the arrow that has no page to lead to.
    _reload();
}

void TitleScene::moveHaikei(int speed) {
    haikei->setY(haikei->y() - speed);
    // The picture jumps back once half its height has passed the top edge. With stdY 0 and a
    // height of 2000 that happens at y -1000, which looks seamless only if both halves match.
    if (haikei->y() + haikei->height() / 2 <= main->stdY) haikei->setY(main->stdY);
}

// ---- Select mode.

void TitleScene::_reload() {
    next_btn->setVisible(selectPageIndex < nowPageMax);
    prev_btn->setVisible(selectPageIndex > 0);
    for (auto& panel : panelArr) panel->_reload();
    if (pageNo_text) pageNo_text->setText("第" + std::to_string(selectPageIndex + 1) + "页");
}

IFSelectPanel* TitleScene::shownPanel() const {
    if (selectPageIndex < 0 || selectPageIndex >= int(panelArr.size())) return nullptr;
    return panelArr[std::size_t(selectPageIndex)].get();
}

int TitleScene::getPanelIndex(int stageNo) const {
    for (std::size_t i = 0; i < panelStageNoVector.size(); ++i)
        for (int n : panelStageNoVector[i])
            if (n == stageNo) return int(i);
    return -1;
}

// Takes one step per frame. Stages can be worked on the page only in the default case, so earlier
// states hold back the page's own play_loop until their displays are through.
void TitleScene::selectDisplayStep(rt::Event& event) {
    switch (selectStat) {
        case SELECT_STAT_DISP_INIT:
            slideInStep();
            break;
        case SELECT_STAT_DISP_CLEAR:
            clearDispStep();
            break;
        case SELECT_STAT_DISP_RELEASE:
            if (releaseDispFlg) {
                if (IFSelectPanel* panel = shownPanel()) panel->checkDispStageRelease();
                releaseDispFlg = false;
            }
            selectStat = SELECT_STAT_SELECT;
            break;
        default:
            if (IFSelectPanel* panel = shownPanel()) panel->play_loop(event);
            break;
    }
}

void TitleScene::slideInStep() {
    // An element that has arrived sets its flag and is not stepped again. The badge waits for the
    // header's arrival, and the state moves on only when all five flags are set, so it stays here
    // without a shown page.
    if (!headerOpenedFlg && SlideIn::step(*titleHeader, headerStdX, headerStdY)) {
        headerOpenedFlg = true;
        if (titleHeader->data_fkds) titleHeader->data_fkds->setVisible(titleHeader->show_data_fkds);
    }
    if (!pageNoMcOpenedFlg) pageNoMcOpenedFlg = SlideIn::step(*pageNo_mc, pageNoMcStdX, pageNoMcStdY);
    if (!nextBtnOpenedFlg) nextBtnOpenedFlg = SlideIn::step(*next_btn, nextBtnStdX, nextBtnStdY);
    if (!prevBtnOpenedFlg) prevBtnOpenedFlg = SlideIn::step(*prev_btn, prevBtnStdX, prevBtnStdY);
    IFSelectPanel* panel = shownPanel();
    if (!panelOpenedFlg && panel) {
        panel->setVisible(true);
        panelOpenedFlg = SlideIn::step(*panel, panelStdX, panelStdY);
    }
    if (!(headerOpenedFlg && pageNoMcOpenedFlg && nextBtnOpenedFlg && prevBtnOpenedFlg && panelOpenedFlg)) return;
    selectStat = SELECT_STAT_DISP_CLEAR;
    clearDispFlg = panel && panel->checkDispStageClear();
    showFollowUs();
}

// Stamps get their full run before any stage opens.
void TitleScene::clearDispStep() {
    if (clearDispFlg) {
        // With stamps to show, 24 frames are counted here; the 25th call resets the counter and
        // goes on to the release check in the same frame.
        if (clearDispCnt < CLEAR_DISP_CNT_MAX) {
            ++clearDispCnt;
            return;
        }
        clearDispCnt = 0;
        clearDispFlg = false;
    }
    selectStat = SELECT_STAT_DISP_RELEASE;
    releaseDispFlg = stm && stm->checkStageNewRelease();
}

// ---- Page turning.

bool TitleScene::arrowTapsTaken() const {
    // moveCnt runs from 0 to 5 during a turn and is 6 before the first turn and after settling, so
    // the last test refuses taps until the page has settled.
    return !releaseDispFlg && !clearDispFlg && selectStat == SELECT_STAT_SELECT && panelOpenedFlg &&
           moveCnt > MOVE_CNT_MAX;
}

void TitleScene::_next_btn(rt::MouseEvent&) {
    if (!arrowTapsTaken() || selectPageIndex >= nowPageMax) return;
    soundMaster->playSE(SoundMaster::SE_Click);
    // The index changes before the motion starts, because pageTurnStep takes selectPageIndex as
    // the incoming page and its neighbour as the outgoing one.
    ++selectPageIndex;
    toNextPage();
    _reload();
}

void TitleScene::_prev_btn(rt::MouseEvent&) {
    if (!arrowTapsTaken() || selectPageIndex <= 0) return;
    soundMaster->playSE(SoundMaster::SE_Click);
    --selectPageIndex;
    toPrevPage();
    _reload();
}

void TitleScene::toNextPage() {
    moveCnt = 0;
    moveMukiFlg = MUKI_NEXT;
    moveFlg = true;
}

void TitleScene::toPrevPage() {
    moveCnt = 0;
    moveMukiFlg = MUKI_PREV;
    moveFlg = true;
}

void TitleScene::movePanel(int index, int dx) {
    if (index < 0 || index >= int(panelArr.size())) return;
    panelArr[std::size_t(index)]->setX(panelArr[std::size_t(index)]->x() + dx);
}

void TitleScene::pageTurnStep() {
    if (!moveFlg) return;
    const int k = selectPageIndex;
    // Counts 0 to 4 move the pages and count 5 settles them.
    if (moveCnt >= MOVE_CNT_MAX) {
        settlePageTurn();
        return;
    }
    IFSelectPanel& incoming = *panelArr[std::size_t(k)];
    if (moveMukiFlg == MUKI_NEXT) {
        // The incoming page is placed one page width away and moves in the same frame: with a
        // width of 640 and a resting x of 0 it goes from 640 to 512, and reaches 0 on the fifth
        // frame.
        if (moveCnt == 0) {
            incoming.setX(nextPanelStdX);
            incoming.setVisible(true);
        }
        movePanel(k, nextMoveSpeed);
        movePanel(k - 1, nextMoveSpeed);
        if (k > 1) movePanel(k - 2, nextMoveSpeed);
        if (k < nowPageMax) movePanel(k + 1, nextMoveSpeed);
    } else {
        if (moveCnt == 0) {
            incoming.setX(prevPanelStdX);
            incoming.setVisible(true);
        }
        movePanel(k, prevMoveSpeed);
        movePanel(k + 1, prevMoveSpeed);
        if (k + 1 < nowPageMax) movePanel(k + 2, prevMoveSpeed);
        if (k > 0) movePanel(k - 1, prevMoveSpeed);
    }
    ++moveCnt;
}

// Stages opened earlier on the page now shown spin when it is first shown.
void TitleScene::settlePageTurn() {
    const int k = selectPageIndex;
    moveFlg = false;
    IFSelectPanel& shown = *panelArr[std::size_t(k)];
    shown.setX(panelStdX);
    shown.checkDispStageRelease();
    if (k > 0) panelArr[std::size_t(k - 1)]->setVisible(false);
    if (k < nowPageMax) panelArr[std::size_t(k + 1)]->setVisible(false);
    // Puts the whole row back in exact spacing around the shown page, removing rounding left by
    // the steps. With page 2 shown and a width of 640, page 0 lands 1280 to the left.
    for (int i = 0; i < int(panelArr.size()); ++i) panelArr[std::size_t(i)]->setX(panelStdX + PANEL_KANKAKU * (i - k));
    moveCnt = MOVE_CNT_MAX + 1;
}

void TitleScene::_tapStage(int stageNo) {
    if (releaseDispFlg || clearDispFlg) return;
    // The range test precedes the unsigned casts below, where -1 would become a huge number.
    if (stageNo < 0 || stageNo >= pro->STAGE_NUM()) return;
    if (std::uint32_t(stageNo) != stm->selectStageNo()) {
        stm->selectStageNo(std::uint32_t(stageNo));
        _reload();
        soundMaster->playSE(SoundMaster::SE_Click);
        return;
    }
    // Stages this build does not contain can be chosen but not started.
    if (!isStageBuilt(stageNo)) return;
    // The next title reads this in _start to decide whether to open in select mode.
    main->lastPlayStageNo = stageNo;
    toGameStage(stageNo);
    soundMaster->playSE(SoundMaster::SE_Select);
}

bool TitleScene::isStageBuilt(int stageNo) const {
    // The select-order number is first translated to the stage's custom number, from which the
    // class name is built and looked up in the registry.
    return rt::ClassRegistry::instance().has(IFPomlaStage::stageClassName(pro->transrateStageCustomNo(stageNo)));
}

void TitleScene::toGameStage(int stageNo) {
    if (stageNo < 0 || stageNo >= pro->STAGE_NUM()) return;
    if (pro->transrateStageCustomNo(stageNo) == pro->STAGE_NUM() - 1) soundMaster->stopFadeBGM(BGM_FADE_MS);
    stm->selectStageNo(std::uint32_t(stageNo));
    main->retryFlg = false;
    sceneController->toScene(GAME_SCENE_CLASS);
}

void TitleScene::toDataScene() { sceneController->addScene(DATA_SCENE_CLASS); }

// ---- Banner.

void TitleScene::startAd() {
    // The banner may finish loading during title mode; it is then left hidden, and entering select
    // mode calls this again.
    if (mode != MODE_SELECT) return;
    if (AdManager* a = ads()) a->showBanner();
}

void TitleScene::stopAd() {
    if (AdManager* a = ads()) a->hideBanner();
}


// Can be null, so callers test the result before use.
AdManager* TitleScene::ads() const { return main->adManager.get(); }

// ---- Sparkles and popups.

void TitleScene::dispReleaseEffect(int x, int y) {
    for (auto& effect : releaseEffectVector) {
        if (effect->_isActive()) continue;
        effect->setX(x);
        effect->setY(y);
        effect->_set();
        return;
    }
}

void TitleScene::showFollowUs() {
    auto anke = rt::SharedObject::getLocal(ANKE_SO);
    auto follow = rt::SharedObject::getLocal(FOLLOW_SO);
    auto show = rt::SharedObject::getLocal(SHOW_FOLLOW_SO);
    // Goes on only if no earlier showing is recorded, the questionnaire value is at least 1 and no
    // follow value is stored. The marker is written outside Android too, where no popup opens.
    if (!show->data().get("showfollow").isUndefined()) return;
    const rt::Value answered = anke->data().get("anke");
    if (answered.isUndefined() || !follow->data().get("follow").isUndefined() || answered.toInt() < 1) return;
    if (rt::Capabilities::manufacturer().find("Android") != std::string::npos) openFollowMePop();
    show->data().set("showfollow", 1);
    show->flush();
}

void TitleScene::openFollowMePop() { openPopUp(followmePop.get()); }

void TitleScene::openAnkeEndPop(const std::string& text) {
    ankeEndPop->setMainText(text);
    openPopUp(ankeEndPop.get());
}

void TitleScene::openPopUp(PopUp* popup) { popupHost.open(popup); }

void TitleScene::closePopUp(PopUp* popup) { PopupHost::close(popup); }

void TitleScene::call_popupOpened(PopUp*) {}

void TitleScene::call_popupClosed(PopUp* popup) { popupHost.closed(popup); }
