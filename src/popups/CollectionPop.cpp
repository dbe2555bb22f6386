/*
 * Pages through a list of card numbers with paired slide clips. The list and collectionNo are set
 * before _open, which finds the position; an arrow tap then goes through step, setNeighbours and
 * reload. reload fills the slides and hides the still card, and play_loop shows it again after a
 * short count. slideFlg_ spans that time and blocks further paging. index, collectionNo and the
 * two neighbour numbers have to change together, which is why paging goes through step.
 */
#include "popups/CollectionPop.h"

#include <algorithm>

#include "records/DataScene.h"
#include "play/GameScene.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "popups/SteppedPopUp.h"
#include "clips/p3popups/CollectionCard.h"
#include "clips/p3popups/CollectionSlide.h"
#include "com/umeng/UMeng.h"
#include "device/Capabilities.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_COLLECTION, CollectionPop> registration;
// Built by name as the stepped popups are: (application object, play scene).
const SteppedPopUp::RegistPopUpClass<CollectionPop> classRegistration(CollectionPop::CLASS_NAME);

bool onAndroid() { return rt::Capabilities::manufacturer().find("Android") != std::string::npos; }
}  // namespace

CollectionPop::CollectionPop(Main* main, IFScene* scene)
    : PopUp(CLASS_NAME, main, scene, 0.3, 0.3, FADE_TYPE_ALL, 0, 0) {
    // The mode follows from the class of the host, so a scene that is not a DataScene keeps
    // MODE_DEFAULT.
    if (dataScene()) mode = MODE_DATA;
    card_mc = part<CollectionCard>("card_mc");
    haikei = part<rt::MovieClip>("haikei");
    next_btn = part<rt::MovieClip>("next_btn");
    prev_btn = part<rt::MovieClip>("prev_btn");
    share_btn = part<rt::MovieClip>("share_btn");
    tw_btn = part<rt::MovieClip>("tw_btn");
    line_btn = part<rt::MovieClip>("line_btn");
    rightToCenter_mc = part<rt::MovieClip>("rightToCenter_mc");
    centerToLeft_mc = part<rt::MovieClip>("centerToLeft_mc");
    leftToCenter_mc = part<rt::MovieClip>("leftToCenter_mc");
    centerToRight_mc = part<rt::MovieClip>("centerToRight_mc");
    // Bound once here, before reload asks CollectionSlide for the card inside a slide.
    for (rt::MovieClip* slide : {rightToCenter_mc, centerToLeft_mc, leftToCenter_mc, centerToRight_mc})
        if (slide) CollectionSlide::bind(*slide);
}

void CollectionPop::_init() {
    MyClickManager* m = clickManager();
    auto regist = [m](rt::MovieClip* btn, auto handler) {
        if (m && btn) m->addEventListener(*btn, handler);
    };
    regist(haikei, [this](rt::MouseEvent& e) { _haikei(e); });
    regist(share_btn, [this](rt::MouseEvent& e) { _share_btn(e); });
    regist(next_btn, [this](rt::MouseEvent& e) { _next_btn(e); });
    regist(prev_btn, [this](rt::MouseEvent& e) { _prev_btn(e); });
    if (tw_btn) tw_btn->setVisible(false);
    if (line_btn) line_btn->setVisible(false);
    if (share_btn && onAndroid()) share_btn->setVisible(false);
}

void CollectionPop::_remove() {
    if (MyClickManager* m = clickManager()) m->removeEventListenerAll(*this);
}

void CollectionPop::_open(int, int) {
    PopUp::_open();
    auto at = std::find(collectionNoVector.begin(), collectionNoVector.end(), collectionNo);
    // With the list 3, 7, 9 and card 7, index is 1 and the neighbours are 9 and 3. A card missing
    // from the list gives -1: it is still shown, but there is nowhere to page to. If a number
    // occurs twice, the first place counts.
    index = at == collectionNoVector.end() ? -1 : int(at - collectionNoVector.begin());
    // Forgets the last paging direction, otherwise reload would replay that slide on opening.
    direction = DIRECTION_NONE;
    setNeighbours();
    reload();
}

void CollectionPop::_close(int, int) { PopUp::_close(); }

void CollectionPop::call_opened() {
    PopUp::call_opened();
    if (IFScene* s = host()) SteppedPopUp::hostPopupOpened(s, this);
}

void CollectionPop::call_closed() {
    PopUp::call_closed();
    if (IFScene* s = host()) SteppedPopUp::hostPopupClosed(s, this);
}

void CollectionPop::setNeighbours() {
    const int n = int(collectionNoVector.size());
    // -1 stands for no neighbour; the ends of the list do not wrap round.
    nextNo = index >= 0 && index + 1 < n ? collectionNoVector[std::size_t(index + 1)] : -1;
    prevNo = index > 0 ? collectionNoVector[std::size_t(index - 1)] : -1;
}

void CollectionPop::reload() {
    // Read before _set replaces it, because the outgoing slide must still show the old card.
    const int before = card_mc ? card_mc->getNumber() : -1;
    if (card_mc) {
        card_mc->_set(main, collectionNo);
        card_mc->setVisible(false);
    }
    auto slide = [this](rt::MovieClip* clip, int no) {
        if (!clip) return;
        if (CollectionCard* c = CollectionSlide::card(*clip)) c->_set(main, no);
        clip->gotoAndPlay(2);
    };
    // Each direction plays two clips at once: the new card moves in while the old one moves out on
    // the opposite side.
    if (direction == DIRECTION_NEXT) {
        slide(rightToCenter_mc, collectionNo);
        slide(centerToLeft_mc, before);
    } else if (direction == DIRECTION_PREV) {
        slide(leftToCenter_mc, collectionNo);
        slide(centerToRight_mc, before);
    }
    // Set even when no slide plays, so on opening too the card stays hidden until play_loop has
    // counted.
    slideFlg_ = true;
    moveCnt = 0;
    StatusManager* stm = main ? main->stm : nullptr;
    // Both an existing neighbour and a collected card are needed for an arrow. Without a
    // StatusManager both arrows stay hidden.
    if (next_btn) next_btn->setVisible(nextNo >= 0 && stm && stm->isCollectionRelesed(nextNo));
    if (prev_btn) prev_btn->setVisible(prevNo >= 0 && stm && stm->isCollectionRelesed(prevNo));
    if (mode == MODE_DATA)
        if (DataScene* s = dataScene()) s->chackChangePage(collectionNo);
}

void CollectionPop::play_loop(rt::Event& event) {
    PopUp::play_loop(event);
    if (!slideFlg_) return;
    // With a limit of 4, four calls only count and the fifth shows the card and frees the arrows.
    if (moveCnt < MOVE_CNT_MAX) {
        ++moveCnt;
        return;
    }
    moveCnt = 0;
    slideFlg_ = false;
    if (card_mc) card_mc->setVisible(true);
}

void CollectionPop::step(int delta, int dir) {
    // The caller has checked that the neighbour exists, so the new index is within the list.
    index += delta;
    collectionNo = collectionNoVector[std::size_t(index)];
    direction = dir;
    setNeighbours();
    reload();
}

void CollectionPop::click() {
    if (SoundMaster* s = main ? main->soundMaster.get() : nullptr) s->playSE(SoundMaster::SE_Click);
}

void CollectionPop::_haikei(rt::MouseEvent&) {
    IFScene* s = host();
    if (stat != STAT_OPENED || !s) return;
    SteppedPopUp::hostClosePopUp(s, this);
}

void CollectionPop::_next_btn(rt::MouseEvent&) {
    // A tap during a slide is dropped, not queued, so the running animation is not restarted
    // halfway.
    if (slideFlg_ || nextNo < 0) return;
    click();
    step(1, DIRECTION_NEXT);
}

void CollectionPop::_prev_btn(rt::MouseEvent&) {
    if (slideFlg_ || prevNo < 0) return;
    click();
    step(-1, DIRECTION_PREV);
}

void CollectionPop::_share_btn(rt::MouseEvent&) {
    click();
    UMeng::eventWithLabel("share_count", "collection");
    UMeng::shareImangeText(SHARE_IMAGE, "");
}

IFScene* CollectionPop::host() const {
    if (dynamic_cast<GameScene*>(scene) || dataScene()) return scene;
    return nullptr;
}
DataScene* CollectionPop::dataScene() const { return dynamic_cast<DataScene*>(scene); }
MyClickManager* CollectionPop::clickManager() const { return main ? main->myClickManager.get() : nullptr; }
