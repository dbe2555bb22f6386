/*
 * Wires a yes and a no button to a rewarded video that unlocks one card's hint. Yes closes the
 * popup first and then asks the records scene for a video; the answer comes back through
 * onAdViewed, which saves the unlock before it opens the hint popup for the same card. Both
 * buttons act only while the popup is open and its host is a DataScene.
 */
#include "records/CollectionHintReleasePop.h"

#include <memory>

#include "records/DataScene.h"
#include "app/StatusManager.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const DataScene::RegistPopUpClass<CollectionHintReleasePop> classRegistration(CollectionHintReleasePop::CLASS_NAME);
}

CollectionHintReleasePop::CollectionHintReleasePop(Main* main, IFScene* scene) : SteppedPopUp(CLASS_NAME, main, scene) {
    if (auto* in = part<rt::MovieClip>("_in")) {
        yes_btn = in->part<rt::MovieClip>("yes_btn");
        no_btn = in->part<rt::MovieClip>("no_btn");
    }
}

void CollectionHintReleasePop::_init() {
    SteppedPopUp::_init();
    if (MyClickManager* m = clickManager()) {
        if (yes_btn) m->addEventListener(*yes_btn, [this](rt::MouseEvent& e) { _yes_btn(e); });
        if (no_btn) m->addEventListener(*no_btn, [this](rt::MouseEvent& e) { _no_btn(e); });
    }
}

void CollectionHintReleasePop::onAdViewed(bool viewed) {
    if (!viewed) return;
    if (main && main->stm) main->stm->saveCollectionHint(_collectionNo);
    if (DataScene* s = dataScene()) s->openCollectionHintPop(_collectionNo);
}

void CollectionHintReleasePop::_yes_btn(rt::MouseEvent&) {
    DataScene* s = dataScene();
    if (!isOpened() || !s) return;
    if (SoundMaster* sm = soundMaster()) sm->playSE(SoundMaster::SE_Click);
    s->closePopUp(this);
    // The answer may arrive after this popup is gone, so the callback carries a weak reference and
    // its own copy of the card number. With the popup dead, a granted reward is still saved
    // through Main, and nothing is opened.
    std::weak_ptr<rt::DisplayObject> alive = self();
    s->playVideoReward([this, alive, n = _collectionNo](bool viewed) {
        if (alive.lock()) onAdViewed(viewed);
        else if (Main* m = Main::getInstance(); viewed && m && m->stm) m->stm->saveCollectionHint(n);
    });
}

void CollectionHintReleasePop::_no_btn(rt::MouseEvent&) {
    DataScene* s = dataScene();
    if (!isOpened() || !s) return;
    if (SoundMaster* sm = soundMaster()) sm->playSE(SoundMaster::SE_Click);
    s->closePopUp(this);
}

// Only the records scene hosts it; any other host is left alone.
DataScene* CollectionHintReleasePop::dataScene() const { return dynamic_cast<DataScene*>(scene); }
