/*
 * Lays the cards out on pages side by side and drives all movement from one frame handler. The
 * constructor builds the parts, pages and popups at their start places; _start then attaches the
 * taps and the frame listener, and play_loop steps the popups, the page turn and the slide-in.
 * selectPageIndex names the page shown or being turned to, and moveCnt tells how far the turn has
 * come. Arrow taps and automatic paging both change the index first and then call startTurn.
 */
#include "records/DataScene.h"

#include <stdexcept>
#include <string>

#include "popups/AdMovieFailPop.h"
#include "popups/AdMovieHelpPop.h"
#include "records/CollectionHintPop.h"
#include "records/CollectionHintReleasePop.h"
#include "popups/CollectionPop.h"
#include "app/StatusManager.h"
#include "app/SlideIn.h"
#include "popups/SteppedPopUp.h"
#include "clips/data/DataHeader.h"
#include "clips/data/DataIcon.h"
#include "clips/data/DataPanel.h"
#include "com/admob/AdmobAdvert.h"
#include "display/ClassRegistry.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardsPlus.h"
#include "player/AutomationRoots.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

namespace {

const rt::RegisterClass<DataScene> registration(DataScene::CLASS_NAME);
const SteppedPopUp::RegistHost<DataScene> host(DataScene::CLASS_NAME);

const char* const POPUP_ROOT = "popup";
DataScene* automationOwner = nullptr;

template <class T>
T* need(const rt::MovieClip& c, const char* name) {
    T* p = c.part<T>(name);
    if (!p) throw std::runtime_error(std::string("DataScene: the clip has no instance \"") + name + "\"");
    return p;
}

}  // namespace

// With 24 cards this gives 23 / 12 = 1, with 25 it gives 2. No cards still give 0, so makePanels
// builds at least one page and panelArr[0] exists.
int DataScene::pageMaxFor(int collectionNum) {
    // The last page index of ceil(N / 12) pages: no page is left without a card.
    return collectionNum <= 0 ? 0 : (collectionNum - 1) / PANEL_ICON_NUM;
}

// Members initialise in the order the class declares them; main must stay declared ahead of the
// pointers read through it.
DataScene::DataScene()
    : rt::MovieClip(std::string(CLASS_NAME)),
      main(Main::getInstance()),
      pro(main->pro.get()),
      stm(main->stm),
      soundMaster(main->soundMaster.get()),
      myClickManager(main->myClickManager.get()),
      sceneController(main->sceneController.get()) {
    header_mc = need<DataHeader>(*this, "header_mc");
    next_btn = need<rt::MovieClip>(*this, "next_btn");
    prev_btn = need<rt::MovieClip>(*this, "prev_btn");
    pageNo_mc = need<rt::MovieClip>(*this, "pageNo_mc");
    pageNo_text = pageNo_mc->child<rt::TextField>("_text");
    if (soundMaster) soundMaster->stopBGM();
    setupParts();
    makePanels();
    makePopups();
    std::vector<int> found;
    for (int n = 0; n < pro->COLLECTION_NUM(); ++n)
        if (stm->isCollectionRelesed(n)) found.push_back(n);
    collectionPop->setCollectionNoVector(found);
    registAutomationRoots();
}

// The frame listener and the automation lookup both capture this, so they have to go before the
// object does.
DataScene::~DataScene() {
    stopFrame();
    removeAutomationRoots();
}

void DataScene::setupParts() {
    PANEL_KANKAKU = main->displayWidth;
    header_mc->setY(header_mc->y() + main->stdY);
    header_mc->_init(main, this);
    const double halfStdY = main->stdY / 2.0;
    for (rt::MovieClip* part : {pageNo_mc, next_btn, prev_btn})
        part->setY(part->y() - halfStdY);
    // The resting places are taken after the shift for the screen height and before the parts are
    // moved to their start places. Taken later, slideInStep would bring the parts to rest where
    // they hide.
    headerStdX = int(header_mc->x());
    headerStdY = int(header_mc->y());
    pageNoMcStdX = int(pageNo_mc->x());
    pageNoMcStdY = int(pageNo_mc->y());
    nextBtnStdX = int(next_btn->x());
    nextBtnStdY = int(next_btn->y());
    prevBtnStdX = int(prev_btn->x());
    prevBtnStdY = int(prev_btn->y());
    header_mc->setY(header_mc->y() - HEADER_HIDE_UP);
    pageNo_mc->setY(main->stdY + main->displaynHeight + PAGE_NO_HIDE_BELOW);
    next_btn->setX(next_btn->x() + BTN_HIDE_SIDE);
    prev_btn->setX(prev_btn->x() - BTN_HIDE_SIDE);
    pageNo_mc->setVisible(false);
    next_btn->setVisible(false);
    prev_btn->setVisible(false);
}

void DataScene::makePanels() {
    rt::DisplayObject* dummy = need<rt::DisplayObject>(*this, "panel_dummy");
    panelStdX = int(dummy->x());
    panelStdY = int(dummy->y());
    dummy->setVisible(false);
    removeChild(dummy);
    nowPageMax = pageMaxFor(pro->COLLECTION_NUM());
    for (int p = 0; p <= nowPageMax; ++p) {
        auto panel = std::dynamic_pointer_cast<DataPanel>(rt::ClassRegistry::instance().create(PANEL_CLASS));
        if (!panel) throw rt::ClassError(std::string("class \"") + PANEL_CLASS + "\" is no records page");
        panel->setX(panelStdX + PANEL_KANKAKU * p);
        panel->setY(panelStdY);
        panel->setVisible(false);
        addChild(panel);
        fillPanel(*panel, p);
        panelArr.push_back(panel);
    }
    // The first page starts one display width to the right of its place, and slideInStep brings it
    // in. The other pages stay hidden until a turn shows them.
    panelArr[0]->setX(panelArr[0]->x() + main->displayWidth);
    nextPanelStdX = panelStdX + PANEL_KANKAKU;
    prevPanelStdX = panelStdX - PANEL_KANKAKU;
    // A turn covers the page distance in ten whole-pixel steps: a distance of 640 gives 64 a
    // frame. The division drops any remainder, which settleTurn makes good.
    nextMoveSpeed = -(PANEL_KANKAKU / 10);
    prevMoveSpeed = PANEL_KANKAKU / 10;
}

void DataScene::fillPanel(DataPanel& panel, int page) {
    const int num = pro->COLLECTION_NUM();
    for (int i = 0; i < PANEL_ICON_NUM; ++i) {
        DataIcon* icon = panel.icon(i);
        if (!icon) continue;
        icon->removeDummy();
        // Slot 5 of page 2 holds card 2 * 12 + 5 = 29. On the last page the slots past the final
        // card are hidden.
        const int n = page * PANEL_ICON_NUM + i;
        if (n < num) icon->showCard(main, n, pro->getCollectionRare(n), stm->isCollectionRelesed(n));
        else icon->setVisible(false);
    }
}

template <class T>
T* DataScene::addPopup() {
    // popupVector shares ownership of the popup; the pointer returned is a plain view that is
    // valid as long as the vector keeps its entry.
    auto p = rt::make<T>(main, this);
    popupVector.push_back(p);
    return p.get();
}

void DataScene::makePopups() {
    collectionPop = addPopup<CollectionPop>();
    collectionHintPop = addPopup<CollectionHintPop>();
    adMovieHelpPop = addPopup<AdMovieHelpPop>();
    adMovieFailPop = addPopup<AdMovieFailPop>();
    collectionHintReleasePop = addPopup<CollectionHintReleasePop>();
    for (auto& p : popupVector) {
        p->_init();
        addChild(p);
    }
}

// The reverse of the numbering in fillPanel: card 29 is page 2, slot 5. A negative number or a
// page that was not built gives null, so callers must check.
DataIcon* DataScene::icon(int n) const {
    if (n < 0) return nullptr;
    const std::size_t page = std::size_t(n / PANEL_ICON_NUM);
    return page < panelArr.size() ? panelArr[page]->icon(n % PANEL_ICON_NUM) : nullptr;
}

// ---- Scene interface.

void DataScene::_start() {
    soundMaster->playBGM(SoundMaster::BGM_Main1);
    stm->dataSceneInitFlg(true);
    startFrame();
    myClickManager->addEventListener(*next_btn, [this](rt::MouseEvent& e) { _next_btn(e); });
    myClickManager->addEventListener(*prev_btn, [this](rt::MouseEvent& e) { _prev_btn(e); });
    pageNo_mc->setVisible(true);
    next_btn->setVisible(true);
    prev_btn->setVisible(true);
    registIcons();
    if (AdManager* a = ads()) a->showBanner();
    // Both arrows were just made visible; this hides the one that has no page to turn to, and both
    // when there is a single page.
    _reload();
}

void DataScene::registIcons() {
    for (int p = 0; p <= nowPageMax; ++p) {
        for (int i = 0; i < PANEL_ICON_NUM; ++i) {
            DataIcon* icon = panelArr[std::size_t(p)]->icon(i);
            if (!icon) continue;
            myClickManager->addEventListener(*icon, [this, icon](rt::MouseEvent& e) { _icon(e, icon); });
            // The key is the card number that _icon reads back. Hidden slots past the last card
            // get a key as well, which is why _icon checks the range again.
            myClickManager->setKey(*icon, p * PANEL_ICON_NUM + i);
        }
    }
}

void DataScene::_remove() {
    header_mc->_remove();
    for (auto& p : popupVector) p->_remove();
    stopFrame();
    myClickManager->removeEventListenerAll(*this);
    if (AdManager* a = ads()) a->_adStopAll();
    soundMaster->stopBGM();
}

void DataScene::_delete() {}

// Unlike _remove, this leaves the tap listeners, the popups and the current page in place, so
// _fukki can resume without registering them again.
void DataScene::_taiki() {
    stopFrame();
    if (AdManager* a = ads()) a->_adStopAll();
    soundMaster->stopBGM();
}

void DataScene::_fukki() {
    startFrame();
    if (AdManager* a = ads()) a->showBanner();
}

void DataScene::_chudan() {
    if (AdManager* a = ads()) a->hideBanner();
}

void DataScene::_active() {
    if (AdManager* a = ads()) a->showBanner();
}

void DataScene::startFrame() {
    // The flag keeps a second start from adding another frame listener, which could run every step
    // twice in a frame.
    if (listening) return;
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { play_loop(e); });
    listening = true;
}

void DataScene::stopFrame() {
    removeEventListener(rt::Event::ENTER_FRAME, this);
    listening = false;
}

AdManager* DataScene::ads() const { return main->adManager.get(); }

// ---- One frame.

void DataScene::play_loop(rt::Event& e) {
    // A popup step may lead anywhere, the scene's own removal included.
    auto popups = popupVector;
    // The copied list shares ownership, so a popup stays alive through its own step and the loop
    // is unaffected by changes to popupVector.
    for (auto& p : popups) p->play_loop(e);
    // Counts 0 to 9 move the pages, 10 settles them, and 11 is the idle state in which neither
    // branch runs.
    if (moveCnt < MOVE_CNT_MAX) turnStep();
    else if (moveCnt == MOVE_CNT_MAX) settleTurn();
    slideInStep();
}

// selectPageIndex already names the incoming page here. On the first step that page is put one
// page distance to the side and shown, then it moves together with its neighbours. With a distance
// of 640 and a resting x of 0 it starts at 640 and reaches 0 after ten steps of -64. The helper
// skips indexes outside the built pages, so the first and last page need no special case.
void DataScene::turnStep() {
    const int c = selectPageIndex;
    auto move = [this](int page, int speed) {
        if (page >= 0 && page <= nowPageMax) panelArr[std::size_t(page)]->setX(panelArr[std::size_t(page)]->x() + speed);
    };
    DataPanel& current = *panelArr[std::size_t(c)];
    if (moveMukiFlg == MUKI_NEXT) {
        if (moveCnt == 0) {
            current.setX(nextPanelStdX);
            current.setVisible(true);
        }
        move(c, nextMoveSpeed);
        move(c - 1, nextMoveSpeed);
        move(c - 2, nextMoveSpeed);
        move(c + 1, nextMoveSpeed);
    } else {
        if (moveCnt == 0) {
            current.setX(prevPanelStdX);
            current.setVisible(true);
        }
        move(c, prevMoveSpeed);
        move(c + 1, prevMoveSpeed);
        move(c + 2, prevMoveSpeed);
        move(c - 1, prevMoveSpeed);
    }
    ++moveCnt;
}

void DataScene::settleTurn() {
    const int c = selectPageIndex;
    for (int p = 0; p <= nowPageMax; ++p) {
        DataPanel& panel = *panelArr[std::size_t(p)];
        // Every page is placed anew from its index, which removes rounding left by the steps: a
        // distance of 645 moves 10 * 64 = 640 and would stop 5 pixels short.
        panel.setX(panelStdX + PANEL_KANKAKU * (p - c));
        if (p != c) panel.setVisible(false);
    }
    // This must come before autoPageStep, which may set the count back to 0 for the next turn; set
    // afterwards, it would cancel that turn.
    moveCnt = MOVE_CNT_MAX + 1;
    if (autoPageChangeFlg) autoPageStep();
}

// Starts one turn toward the target or, once there, ends the automatic paging. settleTurn calls it
// again after each turn, so going from page 0 to page 2 takes two turns and a third call that
// clears the flag.
void DataScene::autoPageStep() {
    if (autoPageChangeNo == selectPageIndex) {
        autoPageChangeFlg = false;
    } else if (autoPageChangeNo < selectPageIndex) {
        --selectPageIndex;
        startTurn(MUKI_PREV);
    } else {
        ++selectPageIndex;
        startTurn(MUKI_NEXT);
    }
}

// The caller changes selectPageIndex first, since _reload and turnStep both take it as the page
// coming in.
void DataScene::startTurn(int muki) {
    moveCnt = 0;
    moveMukiFlg = muki;
    _reload();
}

// Waits DISP_START_CNT frames, then steps each part until SlideIn::step returns true for it. The
// page's flag also matters to the arrows, which ignore taps until the page has arrived.
void DataScene::slideInStep() {
    if (dispStartCnt < DISP_START_CNT) {
        ++dispStartCnt;
        return;
    }
    if (!headerOpenedFlg) headerOpenedFlg = SlideIn::step(*header_mc, headerStdX, headerStdY);
    if (!pageNoMcOpenedFlg) pageNoMcOpenedFlg = SlideIn::step(*pageNo_mc, pageNoMcStdX, pageNoMcStdY);
    if (!nextBtnOpenedFlg) nextBtnOpenedFlg = SlideIn::step(*next_btn, nextBtnStdX, nextBtnStdY);
    if (!prevBtnOpenedFlg) prevBtnOpenedFlg = SlideIn::step(*prev_btn, prevBtnStdX, prevBtnStdY);
    if (!panelOpenedFlg) {
        DataPanel& current = *panelArr[std::size_t(selectPageIndex)];
        current.setVisible(true);
        panelOpenedFlg = SlideIn::step(current, panelStdX, panelStdY);
    }
}

void DataScene::_reload() {
    next_btn->setVisible(selectPageIndex < nowPageMax);
    prev_btn->setVisible(selectPageIndex > 0);
    if (pageNo_text) pageNo_text->setText("第" + std::to_string(selectPageIndex + 1) + "页");
}

// ---- Taps.

bool DataScene::pageButtonsTakeTaps() const { return !autoPageChangeFlg && panelOpenedFlg && !isPageTurning(); }

void DataScene::_next_btn(rt::MouseEvent&) {
    if (!pageButtonsTakeTaps() || selectPageIndex >= nowPageMax) return;
    soundMaster->playSE(SoundMaster::SE_Click);
    ++selectPageIndex;
    startTurn(MUKI_NEXT);
}

void DataScene::_prev_btn(rt::MouseEvent&) {
    if (!pageButtonsTakeTaps() || selectPageIndex <= 0) return;
    soundMaster->playSE(SoundMaster::SE_Click);
    --selectPageIndex;
    startTurn(MUKI_PREV);
}

void DataScene::_icon(rt::MouseEvent& e, const DataIcon* tapped) {
    if (autoPageChangeFlg) return;
    // The registry answers 0 for a target without a record, which is also card 0: only a
    // tap whose target is the icon itself carries its card number.
    if (e.targetObject() != tapped) return;
    const int n = myClickManager->getKey(e);
    if (n < 0 || n >= pro->COLLECTION_NUM()) return;
    soundMaster->playSE(SoundMaster::SE_Click);
    if (stm->isCollectionRelesed(n)) openCollectionPop(n);
    else if (AdmobAdvert::hasAd()) openCollectionHintPop(n);
}

void DataScene::toPrevScene() {
    if (sceneController && sceneController->getTaikiScene()) sceneController->toTaikiFukki();
}

// ---- Automatic paging.

void DataScene::chackChangePage(int n) {
    const int target = n / PANEL_ICON_NUM;
    // Negative numbers need their own test because integer division rounds toward zero: -1 / 12 is
    // 0, which would pass for the first page. Each of these cases also stops automatic paging
    // already under way.
    if (n < 0 || target > nowPageMax || target == selectPageIndex) {
        autoPageChangeFlg = false;
        return;
    }
    autoPageChangeFlg = true;
    autoPageChangeNo = target;
    autoPageStep();
}

// ---- Popups.

void DataScene::openCollectionPop(int n) {
    // The card number is set before opening, so the popup already has its card when it starts.
    collectionPop->collectionNo = n;
    openPopUp(collectionPop);
}

void DataScene::openCollectionHintPop(int n) {
    collectionHintPop->collectionNo(n);
    openPopUp(collectionHintPop);
}

void DataScene::openAdMovieHelpPop() { openPopUp(adMovieHelpPop); }

void DataScene::openAdMovieFailPop() { openPopUp(adMovieFailPop); }

void DataScene::openCollectionHintReleasePop(int n) {
    collectionHintReleasePop->collectionNo(n);
    openPopUp(collectionHintReleasePop);
}

void DataScene::openPopUp(PopUp* p) { popupHost.open(p); }

void DataScene::closePopUp(PopUp* p) { PopupHost::close(p); }

void DataScene::call_popupOpened(PopUp*) {}

void DataScene::call_popupClosed(PopUp* p) { popupHost.closed(p); }

// ---- Rewarded video.

void DataScene::playVideoReward(std::function<void(bool)> callback) {
    // The callback is handed on only when a video is ready. Otherwise it is dropped without being
    // called, so a caller must not count on an answer.
    AdManager* a = ads();
    if (a && a->isVideoReady()) {
        VideoRewardsPlus* video = main->videoRewards ? main->videoRewards : VideoRewardsPlus::getInstance();
        if (video) video->playAd(std::move(callback));
        return;
    }
    closePopUp(collectionHintPop);
    openAdMovieFailPop();
}

// ---- Scripted input.

void DataScene::registAutomationRoots() {
    rt::AutomationRoots::instance().add(POPUP_ROOT, [this](const std::string& cls) -> rt::DisplayObject* {
        // The first popup in list order that is an instance of the named class answers; null means
        // none matches.
        for (auto& p : popupVector)
            if (rt::ClassRegistry::instance().isInstance(*p, cls)) return p.get();
        return nullptr;
    });
    automationOwner = this;
}

void DataScene::removeAutomationRoots() {
    // The most recently built scene owns the entry. An older scene destroyed after a newer one was
    // built must leave the newer one's entry alone.
    if (automationOwner != this) return;
    rt::AutomationRoots::instance().remove(POPUP_ROOT);
    automationOwner = nullptr;
}
