/*
 * Runs one play of a stage, from building its parts to leaving for another scene. The constructor
 * places header, controls, popups and the stage; _start attaches the listeners, and play_loop then
 * moves everything once per frame. An active popup freezes the stage until it closes. The stage
 * reports its end through clear and game-over events, which save progress at once and start a
 * countdown to the result. _remove detaches everything and may happen in the middle of a frame,
 * which is why the loop keeps testing removed_.
 */
#include "play/GameScene.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <stdexcept>

#include "play/GameHeader.h"
#include "app/MyFuncs.h"
#include "app/SlideIn.h"
#include "app/StatusManager.h"
#include "app/TapEffect.h"
#include "com/umeng/UMeng.h"
#include "display/ClassRegistry.h"
#include "display/TextField.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardsPlus.h"
#include "player/AutomationRoots.h"
#include "player/Player.h"
#include "system/Ad.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

namespace {

const rt::RegisterClass<GameScene> registration(GameScene::CLASS_NAME);

const char* const STAGE_ROOT = "stage";
const char* const POPUP_ROOT = "popup";

// A static inside a function is built on first use. Control classes register from static objects
// in other source files, whose construction order is not fixed, so a plain global table might not
// exist yet.
std::array<std::optional<GameScene::PopupClass>, GameScene::POPUP_NUM>& popupTable() {
    static std::array<std::optional<GameScene::PopupClass>, GameScene::POPUP_NUM> table;
    return table;
}

std::array<std::optional<GameScene::CtrlClass>, GameScene::CTRL_NUM>& ctrlTable() {
    static std::array<std::optional<GameScene::CtrlClass>, GameScene::CTRL_NUM> table;
    return table;
}

// The scene whose resolvers the automation roots hold.
GameScene* automationOwner = nullptr;

template <class T>
T* need(const rt::MovieClip& scene, const char* name) {
    T* p = scene.part<T>(name);
    // A missing part stops the building here with its name, instead of failing later on a null
    // pointer.
    if (!p) throw std::runtime_error(std::string("GameScene: the scene's clip has no instance \"") + name + "\"");
    return p;
}

void raiseToTop(rt::DisplayObjectContainer& c, rt::DisplayObject* child) { c.setChildIndex(child, c.numChildren() - 1); }

// Depth first, children in index order: a clip's own children come before the clip itself.
void pausePlayingClips(rt::DisplayObjectContainer& container, std::vector<GameScene::PausedClip>& paused) {
    for (auto& child : container.childrenSnapshot()) {
        if (auto* c = child->asContainer()) pausePlayingClips(*c, paused);
        rt::MovieClip* clip = child->asMovieClip();
        // Clips that already stand still are not recorded, so the later resume does not set them
        // going. The control count lets that resume notice whether anything else has steered the
        // clip since.
        if (clip && clip->isPlaying()) {
            clip->stop();
            paused.push_back({std::static_pointer_cast<rt::MovieClip>(child), clip->controlCount()});
        }
    }
}

}  // namespace

// ---- Class tables.

int GameScene::popupIndexOf(const std::string& className) {
    for (int i = 0; i < POPUP_NUM; ++i)
        if (className == POPUP_CLASS_NAMES[i]) return i;
    return -1;
}

// The checked at() throws for an index outside the table, so a wrong number cannot write past its
// end.
void GameScene::registPopupClass(int index, PopupClass popupClass) { popupTable().at(index) = std::move(popupClass); }
void GameScene::unregistPopupClass(int index) { popupTable().at(index).reset(); }
std::optional<GameScene::PopupClass> GameScene::popupClass(int index) { return popupTable().at(index); }

void GameScene::registCtrlClass(int index, CtrlClass ctrlClass) { ctrlTable().at(index) = std::move(ctrlClass); }
void GameScene::unregistCtrlClass(int index) { ctrlTable().at(index).reset(); }
std::optional<GameScene::CtrlClass> GameScene::ctrlClass(int index) { return ctrlTable().at(index); }

// ---- Building.

GameScene::GameScene()
    : rt::MovieClip(std::string(CLASS_NAME)),
      main(Main::getInstance()),
      pro(main->pro.get()),
      bitmapDataMaster(main->bitmapDataMaster.get()),
      soundMaster(main->soundMaster.get()),
      myClickManager(main->myClickManager.get()),
      sceneController(main->sceneController.get()),
      stm(main->stm) {
    gameHeader = need<GameHeader>(*this, "header_mc");
    left_btn = need<rt::MovieClip>(*this, "left_btn");
    right_btn = need<rt::MovieClip>(*this, "right_btn");
    camera_btn = need<rt::MovieClip>(*this, "camera_btn");
    title_btn = need<rt::MovieClip>(*this, "title_btn");
    score_board = need<rt::MovieClip>(*this, "score_board");
    itemMax_mc = need<rt::MovieClip>(*this, "itemMax_mc");
    whiteFade_mc = need<rt::MovieClip>(*this, "whiteFade_mc");
    stageNo = int(stm->selectStageNo());

    // The order matters. Controls, buttons and popups are added one after another, so popups lie
    // above the rest, and setupPages reads the display area of the stage that makeStage has just
    // built.
    makeTapEffects();
    setupHeader();
    setupCtrls();
    setupButtons();
    makePopups();
    makeStage();
    setupPages();
    registAutomationRoots();
}

// _delete may have removed the roots already; the owner test makes this second call harmless.
GameScene::~GameScene() { removeAutomationRoots(); }

void GameScene::makeTapEffects() {
    for (int i = 0; i < TAP_EFFECT_NUM; ++i) {
        auto ring = rt::make<TapEffect>();
        addChild(ring);
        tapEffects.push_back(ring);
    }
}

void GameScene::setupHeader() {
    gameHeader->setY(gameHeader->y() + main->stdY);
    gameHeader->_init(main, this, stageNo);
    // Two resting places are kept: headerStd is where the bar is shown, headerStd2 lies
    // HEADER_HIDE_Y above it. With the bar shown at 20 and a hide distance of 80, it starts at
    // -60, and openHeaderStep slides it down.
    headerStdX = gameHeader->x();
    headerStdY = gameHeader->y();
    gameHeader->setY(gameHeader->y() - HEADER_HIDE_Y);
    headerStd2X = gameHeader->x();
    headerStd2Y = gameHeader->y();
    raiseToTop(*this, gameHeader);
}

void GameScene::setupCtrls() {
    auto* dummy = need<rt::DisplayObject>(*this, "ctrl_dummy");
    CTRL_STD_POSX = int(dummy->x());
    CTRL_STD_POSY = int(dummy->y() - main->stdY);
    removeChild(dummy);
    for (int i = 0; i < CTRL_NUM; ++i) {
        const auto& cls = ctrlTable()[i];
        // An unregistered control leaves its slot null, and ctrlOf passes that null on to callers,
        // which have to test it.
        if (!cls) continue;
        auto ctrl = std::make_shared<Control>((*cls)());
        ctrl->clip->setX(CTRL_STD_POSX);
        ctrl->clip->setY(CTRL_STD_POSY);
        ctrl->_init(main, this);
        addChild(ctrl->clip);
        if (ctrl->bind) ctrl->bind(*this);
        // The slot is a plain pointer for lookup by index; the list below owns the control.
        ctrlSlots_[i] = ctrl.get();
        ctrls.push_back(ctrl);
    }
}

void GameScene::setupButtons() {
    // Each arrow keeps to its screen edge.
    left_btn->setX(left_btn->x() + main->stdX);
    right_btn->setX(right_btn->x() - main->stdX);

    score_board->setVisible(false);
    score_board->setX(score_board->x() + main->stdX);
    score_board->setY(score_board->y() + main->stdY);
    if (rt::TextField* t = scoreText()) t->setText(std::to_string(score));
    raiseToTop(*this, score_board);
    // Kept apart because addScore raises the stored high score while the play is still running.
    preHiscore = stm->hiscore();

    camera_btn->setX(camera_btn->x() - main->stdX);
    camera_btn->setY(camera_btn->y() + main->stdY);
    raiseToTop(*this, camera_btn);
    title_btn->setVisible(false);

    itemSelectedBitmap = std::make_shared<rt::Bitmap>(nullptr, true);
    itemSelectedBitmap->setVisible(false);
    addChild(itemSelectedBitmap);
}

void GameScene::makePopups() {
    for (int i = 0; i < POPUP_NUM; ++i) {
        const auto& cls = popupTable()[i];
        if (!cls) continue;
        // The scene works on its own copy of the entry, so a class unregistered later still serves
        // the popup built from it.
        popupClasses_[i] = *cls;
        popupVector[i] = cls->make(main, this, stageNo);
    }
    // A second pass, so that all popups exist before the first _init runs and one may look up
    // another.
    for (auto& p : popupVector) {
        if (!p) continue;
        p->_init();
        addChild(p);
    }
}

void GameScene::makeStage() {
    // stageNo is the place in the select order; the translated number decides which stage class is
    // built.
    std::string name = IFPomlaStage::stageClassName(pro->transrateStageCustomNo(stageNo));
    // std::any gives a value back only under its exact type, so the stage's factory must ask for
    // Main* and GameScene*.
    auto obj = rt::ClassRegistry::instance().create(name, {std::any(main), std::any(this)});
    // The registry can create any kind of clip; one that is no stage casts to null and is refused
    // below.
    pomlaStage = std::dynamic_pointer_cast<IFPomlaStage>(obj);
    if (!pomlaStage) throw rt::ClassError("class \"" + name + "\" is no stage");
    auto* dummy = need<rt::DisplayObject>(*this, "stage_dummy");
    pomlaStage->setX(0);
    pomlaStage->setY(0);
    // The stage goes in at the placeholder's own index and pushes it up by one. Removing the
    // placeholder then leaves the stage at exactly that depth, under the parts that were above it.
    addChildAt(pomlaStage, getChildIndex(dummy));
    removeChild(dummy);
}

void GameScene::setupPages() {
    displayArea = pomlaStage->getDisplayArea();
    const double width = Main::stageWidth;
    // Counts the screens that fit wholly between the margins, so the lower bound rounds up and the
    // upper one down. Were the width 640 and the margin 10, an area from -650 to 1290 would give
    // -640 / 640 = -1 and (1290 - 10 - 640) / 640 = 1, that is pages -1 to 1.
    STAGEMOVE_NO_MIN = int(std::ceil((displayArea.left() + STAGEMOVE_PAGE_MARGIN) / width));
    STAGEMOVE_NO_MAX = int(std::floor((displayArea.right() - STAGEMOVE_PAGE_MARGIN - width) / width));
    reloadMoveBtn();
}

void GameScene::registAutomationRoots() {
    auto& roots = rt::AutomationRoots::instance();
    roots.add(STAGE_ROOT, [this](const std::string&) -> rt::DisplayObject* { return pomlaStage.get(); });
    roots.add(POPUP_ROOT, [this](const std::string& cls) -> rt::DisplayObject* {
        int i = popupIndexOf(cls);
        // An unknown class name and an unregistered popup both resolve to null.
        return i < 0 ? nullptr : popupVector[i].get();
    });
    automationOwner = this;
}

void GameScene::removeAutomationRoots() {
    // During a scene change the next scene may have put in its own roots already; without this
    // test the old scene would take those away.
    if (automationOwner != this) return;
    rt::AutomationRoots::instance().remove(STAGE_ROOT);
    rt::AutomationRoots::instance().remove(POPUP_ROOT);
    automationOwner = nullptr;
}

// ---- Scene interface.

void GameScene::_start() {
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { play_loop(e); });
    myClickManager->addEventListener(*camera_btn, [this](rt::MouseEvent& e) { _camera_btn(e); });
    myClickManager->addEventListener(*left_btn, [this](rt::MouseEvent& e) { _left_btn(e); });
    myClickManager->addEventListener(*right_btn, [this](rt::MouseEvent& e) { _right_btn(e); });
    // The clear and game-over listeners are in place before the stage starts, so an event raised
    // during its start is not missed.
    addControlEvent();
    // A retry skips the title popup and starts at once. Otherwise _stageStartFlg stays unset until
    // the title popup reports that it has closed.
    if (main->retryFlg) _stageStartFlg = true;
    else if (popup(POP_STAGETITLE)) openStageTitlePop(stageNo);
    else startWithoutIntro();
    pomlaStage->_start();
    pomlaStage->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, [this](rt::Event& e) { _tapDown(e); });
    startAd();
}

// Without an intro class the play begins as it does once the intro has closed.
void GameScene::startWithoutIntro() {
    _stageStartFlg = true;
    // A stage rate of 0 or less means the stage asks for none, and the current rate stays.
    if (isBonusRun() && pomlaStage->stageFps() > 0) setFrameRate(pomlaStage->stageFps());
    checkHowToPlay();
}

void GameScene::play_loop(rt::Event& event) {
    if (removed_) return;
    // While the own interstitial is shown nothing moves, the popups and the header included.
    if (AdManager* a = ads(); a && a->_is_disp_interAdMC()) return;
    closeHeaderStep();
    // Walks over a copy of the shared pointers, so a popup stays alive through its own step. That
    // step may also leave the scene, hence the test after each one.
    for (auto& p : std::array<std::shared_ptr<PopUp>, POPUP_NUM>(popupVector)) {
        if (p) p->play_loop(event);
        if (removed_) return;
    }
    if (popupHost.anyActive()) {
        // Pausing happens once, on the first frame with an active popup. A second pass would be
        // wasted work, as the clips are stopped by then.
        if (!stageStopFlg) {
            stageStopFlg = true;
            pauseChildren();
        }
        return;
    }
    // The first frame after the last popup has closed: the clips are set going before the stage
    // takes its next step.
    if (stageStopFlg) {
        stageStopFlg = false;
        playPauseChildren();
    }
    stageMoveStep();
    // A fade holds back just the stage's step; controls, end counters and the drag go on.
    if (!fade_pomlaStageStopFlg) pomlaStage->play_loop(event);
    if (removed_) return;
    for (auto& c : std::vector<std::shared_ptr<Control>>(ctrls)) c->play_loop(event);
    if (removed_) return;
    endCountStep();
    if (removed_) return;
    dragStep();
    tapEffectStep(event);
    openHeaderStep();
    vibStep();
}

void GameScene::_remove() {
    if (removed_) return;
    // Set before anything is taken down, so a nested call returns at once and a play_loop still on
    // the stack stops at its next test.
    removed_ = true;
    gameHeader->_remove();
    for (auto& c : ctrls) c->_remove();
    for (auto& p : popupVector)
        if (p) p->_remove();
    removeControlEvent();
    MyFuncs::childStop(*pomlaStage);
    pomlaStage->_remove();
    removeEventListener(rt::Event::ENTER_FRAME, this);
    pomlaStage->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this);
    myClickManager->removeEventListenerAll(*this);
    if (AdManager* a = ads()) a->_adStopAll();
    stopAd();
}

void GameScene::_delete() {
    soundMaster->stopSEAll();
    // The snapshot popup frees what it showed when it closed; one left open goes with the scene.
    if (cameraBitmapdata) cameraBitmapdata->dispose();
    cameraBitmapdata.reset();
    removeAutomationRoots();
}

void GameScene::_taiki() {
    // Without the frame listener the scene stands still entirely; _fukki puts it back. _chudan by
    // contrast leaves it attached and just silences effects and hides the banner.
    removeEventListener(rt::Event::ENTER_FRAME, this);
    if (AdManager* a = ads()) a->_adStopAll();
    soundMaster->stopBGM();
    soundMaster->stopSEAll();
    stopAd();
}

void GameScene::_fukki() {
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { play_loop(e); });
    startAd();
}

void GameScene::_chudan() {
    soundMaster->stopSEAll();
    stopAd();
}

void GameScene::_active() { startAd(); }

void GameScene::addControlEvent() {
    addEventListener(rt::MouseEvent::MOUSE_UP, this, [this](rt::Event& e) { _mouseUp(e); });
    // Leaving the scene counts as letting go, so a dragged item cannot stay stuck to a pointer
    // that was released outside.
    addEventListener(rt::MouseEvent::ROLL_OUT, this, [this](rt::Event& e) { _mouseUp(e); });
    pomlaStage->addEventListener(EVENT_CLEAR, this, [this](rt::Event& e) { event_clear(e); });
    pomlaStage->addEventListener(EVENT_GAMEOVER, this, [this](rt::Event& e) { event_gameover(e); });
}

void GameScene::removeControlEvent() {
    removeEventListener(rt::MouseEvent::MOUSE_UP, this);
    removeEventListener(rt::MouseEvent::ROLL_OUT, this);
    pomlaStage->removeEventListener(EVENT_CLEAR, this);
    pomlaStage->removeEventListener(EVENT_GAMEOVER, this);
}

AdManager* GameScene::ads() const { return main->adManager.get(); }

bool GameScene::resultPopupActive() const {
    PopUp* over = popup(POP_GAMEOVER);
    PopUp* clear = popup(POP_CLEAR);
    return (over && over->_isActive()) || (clear && clear->_isActive());
}

void GameScene::startAd() {
    // The result popups hide the banner, and this test keeps a resume from bringing it back while
    // one is active.
    if (resultPopupActive()) return;
    if (AdManager* a = ads()) a->showBanner();
}

void GameScene::stopAd() {
    if (AdManager* a = ads()) a->hideBanner();
}

// ---- Frame loop steps.

void GameScene::closeHeaderStep() {
    if (!closeHeaderFlg || headerClosedFlg) return;
    // The bar rises one step per frame while it is at or below its hidden place, so it ends
    // slightly beyond it. With a step of 10 and a hidden place of -60, a bar at -60 still moves to
    // -70, and the next frame ends the closing.
    if (gameHeader->y() >= headerStd2Y) {
        gameHeader->setY(gameHeader->y() - HEADER_CLOSE_STEP);
    } else {
        headerClosedFlg = true;
        closeHeaderFlg = false;
    }
}

void GameScene::pauseChildren() { pausePlayingClips(*pomlaStage, stageChildMCArray); }

void GameScene::playPauseChildren() {
    auto paused = std::move(stageChildMCArray);
    // A moved-from vector has no promised content, so it is emptied before the next pause fills
    // it.
    stageChildMCArray.clear();
    // A clip that entered a frame whose script stops it is paused before that script runs
    // (the scene pauses in its frame handler); playing it again would restart its staging.
    for (auto& p : paused)
        if (auto clip = p.clip.lock(); clip && clip->controlCount() == p.controlCount) clip->play();
}

void GameScene::stageMoveStep() {
    double x = pomlaStage->x();
    int gap = int(stageMoveTargetX - x);
    // More than 5 pixels away, the stage covers a third of the remaining distance per frame: from
    // 0 towards -640 it reaches about -213 and then -356. Nearer than that it snaps to the target,
    // since thirds alone would never arrive. At rest this branch keeps refreshing the arrows.
    if (gap * gap > 25) {
        pomlaStage->setX(x + (stageMoveTargetX - x) / 3);
        return;
    }
    pomlaStage->setX(stageMoveTargetX);
    stageMoveFlg = false;
    reloadMoveBtn();
}

void GameScene::endCountStep() {
    if (clearFlg) {
        if (clearDispCnt < CLEAR_DISP_CNT_MAX) {
            ++clearDispCnt;
        } else if (clearDispCnt == CLEAR_DISP_CNT_MAX) {
            // One past the maximum marks the result as shown, so neither branch matches again and
            // it opens just once.
            clearDispCnt = CLEAR_DISP_CNT_MAX + 1;
            // The bonus run ends with a button to the title instead of the clear popup.
            if (isBonusRun()) {
                title_btn->setVisible(true);
                myClickManager->addEventListener(*title_btn, [this](rt::MouseEvent& e) { _title_btn(e); });
            } else {
                openClearPop(stageNo);
            }
        }
    }
    if (gameoverFlg) {
        if (gameoverDispCnt < GAMEOVER_DISP_CNT_MAX) {
            ++gameoverDispCnt;
        } else if (gameoverDispCnt == GAMEOVER_DISP_CNT_MAX) {
            gameoverDispCnt = GAMEOVER_DISP_CNT_MAX + 1;
            openGameoverPop();
        }
    }
}

void GameScene::dragStep() {
    if (!itemSelectedFlg) return;
    // Puts the picture's middle at the pointer, moved by ITEM_Y_ZURE. _mouseUp uses the same
    // offset, so the stage tests the spot where the player sees the item.
    const int half = ITEM_SELECTED_BITMAP_SIZE / 2;
    itemSelectedBitmap->setX(mouseX() - half);
    itemSelectedBitmap->setY(mouseY() - half + ITEM_Y_ZURE);
}

void GameScene::tapEffectStep(rt::Event& event) {
    for (auto& ring : tapEffects)
        if (ring->_isActive()) ring->play_loop(event);
}

void GameScene::openHeaderStep() {
    if (!headerOpenedFlg) headerOpenedFlg = SlideIn::step(*gameHeader, headerStdX, headerStdY);
}

void GameScene::vibStep() {
    if (!vibFlg) return;
    // The height runs through 3, 3, -2 as the counter goes 0, 1, 2. It is set outright, not added,
    // so the shake cannot drift.
    setY(vibCnt < 2 ? 3 : -2);
    vibCnt = (vibCnt + 1) % 3;
}

// ---- Popup stack.

PopUp* GameScene::popup(int index) const {
    // Gives null both for an index out of range and for a popup that was never registered.
    return index >= 0 && index < POPUP_NUM ? popupVector[index].get() : nullptr;
}

void GameScene::openPopUp(PopUp* p) {
    if (!popupHost.open(p)) return;
    // The bonus run may use the stage's own frame rate, while popups run at the default one;
    // call_popupClosed switches back.
    if (isBonusRun()) setFrameRate(Main::DEFALT_FPS);
}

void GameScene::closePopUp(PopUp* p) { PopupHost::close(p); }

void GameScene::call_popupOpened(PopUp* p) {
    if (p && p == popup(POP_CLEAR)) reviewBranch();
}

void GameScene::call_popupClosed(PopUp* p) {
    const int i = popupHost.indexOf(p);
    // A report the host does not accept ends here, before it can start the stage or change the
    // frame rate.
    if (!popupHost.closed(p)) return;
    if (i == POP_STAGETITLE) _stageStartFlg = true;
    if (isBonusRun() && pomlaStage->stageFps() > 0) setFrameRate(pomlaStage->stageFps());
}

void GameScene::feedPopup(int index, const PopupInput& input) {
    PopUp* p = popup(index);
    // Runs before the popup is opened, so the data is in place when it appears. A class without
    // setInput is opened without data.
    if (p && popupClasses_[index].setInput) popupClasses_[index].setInput(*p, input);
}

void GameScene::setFrameRate(int fps) {
    // The rate is noted in the application object even when no player is running to apply it.
    main->fps = fps;
    if (rt::Player* player = rt::Player::current()) player->stage().setFrameRate(fps);
}

// The last place in the select order is the bonus run: with 30 stages that is number 29.
bool GameScene::isBonusRun() const { return stageNo == pro->STAGE_NUM() - 1; }

// ---- Openers.

void GameScene::openMenuPop() { openPopUp(popup(POP_MENU)); }

void GameScene::openClearPop(int selectNo) {
    camera_btn->setVisible(false);
    PopupInput input;
    input.stageNo = selectNo;
    feedPopup(POP_CLEAR, input);
    openPopUp(popup(POP_CLEAR));
    // The popup is opened first, so startAd already sees an active result by the time the banner
    // goes.
    stopAd();
}

void GameScene::openGameoverPop() {
    camera_btn->setVisible(false);
    openPopUp(popup(POP_GAMEOVER));
    stopAd();
}

void GameScene::openItemGetPop(int itemNo) {
    PopupInput input;
    input.itemNo = itemNo;
    feedPopup(POP_ITEMGET, input);
    openPopUp(popup(POP_ITEMGET));
}

void GameScene::openStageTitlePop(int selectNo) {
    PopupInput input;
    input.stageNo = selectNo;
    feedPopup(POP_STAGETITLE, input);
    openPopUp(popup(POP_STAGETITLE));
}

void GameScene::openAdMovieFailPop() { openPopUp(popup(POP_ADMOVIEFAIL)); }

void GameScene::openTicketUseKakuninPop(int hintNo) {
    PopupInput input;
    input.stageNo = stageNo;
    input.hintNo = hintNo;
    feedPopup(POP_TICKETUSEKAKUNIN, input);
    openPopUp(popup(POP_TICKETUSEKAKUNIN));
}

void GameScene::openHintPop() {
    PopUp* p = popup(POP_HINT);
    if (!p) return;
    // A hint popup that is already open is refreshed in place instead of being opened a second
    // time.
    if (!p->_isActive()) {
        openPopUp(p);
        return;
    }
    if (popupClasses_[POP_HINT].reload) popupClasses_[POP_HINT].reload(*p);
}

void GameScene::openAdMovieHelpPop() { openPopUp(popup(POP_ADMOVIEHELP)); }

void GameScene::openCollectionPop(const std::vector<int>& collectionNoVector, int collectionNo) {
    PopupInput input;
    input.collectionNoVector = collectionNoVector;
    input.collectionNo = collectionNo;
    feedPopup(POP_COLLECTION, input);
    openPopUp(popup(POP_COLLECTION));
}

void GameScene::openCameraPop(std::shared_ptr<rt::BitmapData> bitmapdata) {
    PopupInput input;
    input.bitmapdata = std::move(bitmapdata);
    feedPopup(POP_CAMERA, input);
    openPopUp(popup(POP_CAMERA));
}

void GameScene::openHowToPlayPop() { openPopUp(popup(POP_HOWTOPLAY)); }

// The questionnaire is never opened from the play scene.
void GameScene::openAnkePop() {}

void GameScene::openAnkeEndPop() { openPopUp(popup(POP_ANKEEND)); }
void GameScene::openReviewPop() { openPopUp(popup(POP_REVIEW)); }
void GameScene::openFollowMePop() { openPopUp(popup(POP_FOLLOWME)); }

// ---- Items.

GameScene::Control* GameScene::ctrlOf(int index) const {
    return index >= 0 && index < CTRL_NUM ? ctrlSlots_[index] : nullptr;
}

bool GameScene::registGetItem(int itemNo, bool silent) {
    Control* panel = ctrlOf(CTRL_ITEM);
    if (!panel) return false;
    // False from the panel means the item was not taken: the notice plays from frame 2, and the
    // caller learns from the result that the item is still outside. A silent pickup skips the
    // popup and the sound, not the storing.
    if (panel->_add(unsigned(itemNo))) {
        if (!silent) {
            openItemGetPop(itemNo);
            soundMaster->playSE(SoundMaster::SE_Item);
        }
        return true;
    }
    itemMax_mc->gotoAndPlay(2);
    return false;
}

void GameScene::drugItem(int itemNo) {
    // The icon is fetched again only for another item or when none was found last time.
    if (!itemSelectedBitmapdata || itemSelectedNo != itemNo) {
        itemSelectedBitmapdata = bitmapDataMaster ? bitmapDataMaster->getItemIcon(itemNo) : nullptr;
        itemSelectedNo = itemNo;
    }
    itemSelectedBitmap->setBitmapData(itemSelectedBitmapdata);
    // Guards the divisions below against an empty picture. With a target size of 80, an icon 160
    // wide gets a scale of 0.5.
    if (itemSelectedBitmapdata && itemSelectedBitmapdata->width() > 0 && itemSelectedBitmapdata->height() > 0) {
        itemSelectedBitmap->setScaleX(double(ITEM_SELECTED_BITMAP_SIZE) / itemSelectedBitmapdata->width());
        itemSelectedBitmap->setScaleY(double(ITEM_SELECTED_BITMAP_SIZE) / itemSelectedBitmapdata->height());
    }
    itemSelectedBitmap->setVisible(true);
    itemSelectedFlg = true;
    // Placed at once, or the picture would show for a moment where the last drag ended.
    dragStep();
}

void GameScene::_mouseUp(rt::Event&) {
    if (itemSelectedFlg) {
        int n = itemSelectedNo;
        bool used = pomlaStage->useItem(n, int(mouseX()), int(mouseY() + ITEM_Y_ZURE));
        Control* panel = ctrlOf(CTRL_ITEM);
        // An item leaves the panel only when the stage says it was used; after a miss it stays.
        // The release below runs on each mouse-up, with or without a drag, and unlocks the panel.
        if (used && panel) panel->_del(unsigned(n));
    }
    releaseItemSelected();
}

void GameScene::releaseItemSelected() {
    itemSelectedFlg = false;
    itemSelectedBitmap->setBitmapData(nullptr);
    itemSelectedBitmap->setVisible(false);
    if (Control* panel = ctrlOf(CTRL_ITEM); panel && panel->_unlock) panel->_unlock();
}

// ---- Cards and endings.

void GameScene::addStageCollectionNo(int index) {
    int card = pro->getCollectionNo(pro->transrateStageCustomNo(stageNo), index);
    // A negative number means there is no card at this index. Cards the player owns, or has
    // already found in this play, are not noted twice.
    if (card < 0 || stm->isCollectionRelesed(card)) return;
    if (std::find(collectionGetNoVector.begin(), collectionGetNoVector.end(), card) != collectionGetNoVector.end())
        return;
    collectionGetNoVector.push_back(card);
}

void GameScene::event_clear(rt::Event&) {
    // A repeated event would save again and set the countdown back to 0.
    if (clearFlg) return;
    if (main->ad_rectan600) main->ad_rectan600->_reload_sec_over();
    toGameClear();
}

void GameScene::event_gameover(rt::Event&) {
    if (gameoverFlg) return;
    if (main->ad_rectan600) main->ad_rectan600->_reload_sec_over();
    toGameOver();
}

void GameScene::toGameClear() {
    clearFlg = true;
    clearDispCnt = 0;
    // Saved now rather than when the popup opens, so leaving during the countdown does not lose
    // the clear.
    stm->saveStageClearData(stageNo);
    saveCollections();
    delCtrl();
    closeHeader();
}

void GameScene::toGameOver() {
    gameoverFlg = true;
    gameoverDispCnt = 0;
    saveCollections();
    delCtrl();
    closeHeader();
}

void GameScene::saveCollections() {
    for (int card : collectionGetNoVector) stm->saveCollection(card);
}

// ---- Controls.

void GameScene::setCtrl(Control* ctrl) {
    // With null the last control is opened again. delCtrl helps here by closing a control without
    // forgetting it.
    if (ctrl) {
        if (activeCtrl) activeCtrl->_close();
        activeCtrl = ctrl;
    }
    if (activeCtrl) activeCtrl->_open();
}

void GameScene::setItemCtrl() { setCtrl(ctrlOf(CTRL_ITEM)); }
void GameScene::setAction1Ctrl() { setCtrl(ctrlOf(CTRL_ACTION1)); }

void GameScene::delCtrl() {
    if (activeCtrl) activeCtrl->_close();
}

void GameScene::ctrl_right() { pomlaStage->ctrl_right(); }
void GameScene::ctrl_left() { pomlaStage->ctrl_left(); }
void GameScene::ctrl_up() { pomlaStage->ctrl_up(); }
void GameScene::ctrl_down() { pomlaStage->ctrl_down(); }
void GameScene::ctrl_ok() { pomlaStage->ctrl_ok(); }
void GameScene::ctrl_cancel() { pomlaStage->ctrl_cancel(); }

// ---- Pages.

void GameScene::moveStage(int page) {
    // The current page is tested, not the new one: a stage may send a page outside the range.
    if (_stageMoveNo > STAGEMOVE_NO_MAX || _stageMoveNo < STAGEMOVE_NO_MIN) return;
    _stageMoveNo = page;
    const int width = Main::stageWidth;
    // The outer pages line up with the ends of the display area, less a margin; the ones between
    // sit at whole screen widths, so with a width of 640 page 1 moves the stage to -640. Where
    // both bounds are equal the left end wins.
    if (page == STAGEMOVE_NO_MIN) stageMoveTargetX = int(-(displayArea.left() + STAGEMOVE_EDGE_MARGIN));
    else if (page == STAGEMOVE_NO_MAX) stageMoveTargetX = int(-(displayArea.right() - STAGEMOVE_EDGE_MARGIN - width));
    else stageMoveTargetX = -width * page;
    stageMoveFlg = true;
    // Hidden for the length of the slide; stageMoveStep brings them back on arrival.
    left_btn->setVisible(false);
    right_btn->setVisible(false);
}

// The page steps before moveStage tests it, so an arrow brings a page that a stage sent out
// of the range back into it.
void GameScene::moveStageLeft() {
    // With pages -1 to 1 and the stage sent to 2, moveStage alone would refuse. Here the page
    // becomes 1 first, passes the test and slides back.
    if (STAGEMOVE_NO_MIN < _stageMoveNo) {
        --_stageMoveNo;
        moveStage(_stageMoveNo);
    }
}

void GameScene::moveStageRight() {
    if (_stageMoveNo < STAGEMOVE_NO_MAX) {
        ++_stageMoveNo;
        moveStage(_stageMoveNo);
    }
}

void GameScene::lockStageMove() {
    // Locks the player's arrows only; the stage can still change the page through moveStage.
    stageMoveLockFlg = true;
    left_btn->setVisible(false);
    right_btn->setVisible(false);
}

void GameScene::unlockStageMove() {
    stageMoveLockFlg = false;
    reloadMoveBtn();
}

void GameScene::reloadMoveBtn() {
    // Reads the lock as well as the range, so the refresh on each resting frame cannot bring back
    // locked arrows.
    left_btn->setVisible(!stageMoveLockFlg && STAGEMOVE_NO_MIN < _stageMoveNo);
    right_btn->setVisible(!stageMoveLockFlg && _stageMoveNo < STAGEMOVE_NO_MAX);
}

void GameScene::_left_btn(rt::MouseEvent&) {
    if (!stageMoveLockFlg) moveStageLeft();
}

void GameScene::_right_btn(rt::MouseEvent&) {
    if (!stageMoveLockFlg) moveStageRight();
}

// ---- White fade.

void GameScene::startFade() { whiteFade_mc->gotoAndPlay(2); }
void GameScene::call_startFadeout() { fade_pomlaStageStopFlg = true; }
void GameScene::call_endFadeout() { fade_pomlaStageStopFlg = false; }
void GameScene::call_startFadein() { fade_pomlaStageStopFlg = true; }
void GameScene::call_endFadein() { fade_pomlaStageStopFlg = false; }

// ---- Score and header.

rt::TextField* GameScene::scoreText() const { return score_board->child<rt::TextField>("_text"); }

void GameScene::addScore(int points) {
    setScoreBoard();
    score += points;
    // An equal score is no new record. With 100 stored, going from 90 to 110 stores 110 at once,
    // and the flag keeps the record colour for the rest of the play.
    if (stm->hiscore() < score) {
        stm->hiscore(score);
        hiscoreFlg = true;
    }
    if (rt::TextField* t = scoreText()) {
        if (hiscoreFlg) t->setTextColor(HISCORE_TEXT_COLOR);
        t->setText(std::to_string(score));
    }
}

void GameScene::setScoreBoard() { score_board->setVisible(true); }
void GameScene::delScoreBoard() { score_board->setVisible(false); }
void GameScene::closeHeader() { closeHeaderFlg = true; }

// ---- Leaving, the tutorial, the camera, video and interstitial.

void GameScene::checkHowToPlay() {
    if (!stm->howToPlayFlg()) openHowToPlayPop();
}

void GameScene::_title_btn(rt::MouseEvent&) {
    // The bonus run may have changed the rate, and the next scene would otherwise inherit it.
    setFrameRate(Main::DEFALT_FPS);
    soundMaster->playSE(SoundMaster::SE_Select);
    toTitleScene();
}

void GameScene::toTitleScene() {
    if (pro->transrateStageCustomNo(stageNo) == pro->STAGE_NUM() - 1) soundMaster->stopFadeBGM(1000);
    sceneController->toScene(TITLE_SCENE_CLASS);
}

void GameScene::_retry() {
    // Set before the scene change, because the new scene's _start reads it to skip the title
    // popup.
    main->retryFlg = true;
    sceneController->toScene(CLASS_NAME);
    UMeng::eventWithLabel("retry", std::to_string(stageNo));
}

void GameScene::_camera_btn(rt::MouseEvent&) {
    soundMaster->playSE(SoundMaster::SE_Camera);
    _camera();
}

void GameScene::_camera() {
    auto picture = std::make_shared<rt::BitmapData>(CAPTURE_WIDTH, CAPTURE_HEIGHT, true, 0xFFFFFFFF);
    const rt::Rectangle clip{0, 0, double(CAPTURE_WIDTH), double(CAPTURE_HEIGHT)};
    // Drawing ignores the stage's own position, so its sideways scroll is passed in and the
    // picture shows the current page. The white fade goes on top, as on screen; buttons and header
    // stay out of the picture.
    picture->draw(*pomlaStage, rt::Matrix::translation(pomlaStage->x(), 0), nullptr, &clip, true);
    picture->draw(*whiteFade_mc, rt::Matrix{}, nullptr, &clip, true);
    // A capture the popup has not closed on yet would otherwise never be freed.
    if (cameraBitmapdata) cameraBitmapdata->dispose();
    cameraBitmapdata = picture;
    openCameraPop(picture);
}

void GameScene::playVideoReward(std::function<void(bool)> callback) {
    AdManager* a = ads();
    if (a && a->isVideoReady()) {
        VideoRewardsPlus* video = VideoRewardsPlus::getInstance();
        // When playAd refuses, the callback is dropped without being called, so the caller sees no
        // reward; an open hint popup makes way for the failure message.
        if (video && video->playAd(std::move(callback))) return;
    }
    PopUp* hint = popup(POP_HINT);
    if (hint && hint->_isActive()) closePopUp(hint);
    openAdMovieFailPop();
}

bool GameScene::showIntersitial(std::function<void()> onClose) {
    AdManager* a = ads();
    // Without an ad manager the answer is false and onClose is never called, so the caller has to
    // go on by itself.
    return a ? a->showIntersitial(std::move(onClose)) : false;
}

void GameScene::reviewBranch() {
    AdManager* a = ads();
    if (!a || !a->sinsaCheck()) return;
    const auto& steps = Pro::REVIEW_YUDO_STAGE_NUM_ARRAY;
    // The saved state picks which step the number of cleared stages is compared with, and the two
    // review steps are skipped once a review is done.
    switch (stm->reviewYudoStat()) {
        case 0:
            if (stm->stageClearNum() >= steps[0]) openAnkePop();
            break;
        case 1:
            if (stm->stageClearNum() >= steps[1] && !stm->reviewDoneFlg()) openReviewPop();
            break;
        case 2:
            if (stm->stageClearNum() >= steps[2] && !stm->reviewDoneFlg()) openReviewPop();
            break;
        default:
            break;
    }
}

// ---- Tap rings.

void GameScene::_tapDown(rt::Event&) { dispTapEffect(int(mouseX()), int(mouseY())); }

TapEffect* GameScene::getTapEffect() {
    for (auto& ring : tapEffects)
        if (!ring->_isActive()) return ring.get();
    // All busy: the one shown longest, never one that has not stepped yet.
    TapEffect* oldest = nullptr;
    // Counts of 3, 7 and 0 pick the ring at 7. If all are still at 0 the result is null, and
    // dispTapEffect then shows nothing for that tap.
    for (auto& ring : tapEffects)
        if (ring->cnt() > 0 && (!oldest || ring->cnt() > oldest->cnt())) oldest = ring.get();
    return oldest;
}

void GameScene::dispTapEffect(int x, int y) {
    TapEffect* ring = getTapEffect();
    if (!ring) return;
    ring->setX(x);
    ring->setY(y);
    ring->_set();
}
