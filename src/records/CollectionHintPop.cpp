/*
 * Shows one card's hint, or a button that plays a video to release it. _open calls _reload, which
 * reads the release state for _collectionNo, so that number must be set first. A viewed video
 * saves the release and asks the records scene to open the popup again, which brings the flow back
 * to the same check.
 */
#include "records/CollectionHintPop.h"

#include <memory>

#include "records/DataScene.h"
#include "app/StatusManager.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const DataScene::RegistPopUpClass<CollectionHintPop> classRegistration(CollectionHintPop::CLASS_NAME);
}

CollectionHintPop::CollectionHintPop(Main* main, IFScene* scene) : SteppedPopUp(CLASS_NAME, main, scene) {
    adMovieHelp_btn = part<rt::MovieClip>("adMovieHelp_btn");
    // Stays hidden until call_opened, which shows it on Android only.
    if (adMovieHelp_btn) adMovieHelp_btn->setVisible(false);
    _in = part<rt::MovieClip>("_in");
    if (_in) {
        close_btn = _in->part<rt::MovieClip>("close_btn");
        hint_btn = _in->part<rt::MovieClip>("hint_btn");
        hint = _in->part<rt::MovieClip>("hint");
    }
    if (hint) hint_text = hint->child<rt::TextField>("hint_text");
    dispHelpFlg = main && main->osType == Main::OS_TYPE_ANDROID;
}

void CollectionHintPop::_init() {
    SteppedPopUp::_init();
    if (MyClickManager* m = clickManager()) {
        if (close_btn) m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
        if (hint_btn) m->addEventListener(*hint_btn, [this](rt::MouseEvent& e) { _hint_btn(e); });
        if (adMovieHelp_btn) m->addEventListener(*adMovieHelp_btn, [this](rt::MouseEvent& e) { _adMovieHelp_btn(e); });
    }
    if (hint_btn) hint_btn->setVisible(false);
}

void CollectionHintPop::_open(int x, int y) {
    SteppedPopUp::_open(x, y);
    _reload();
}

void CollectionHintPop::_close(int x, int y) {
    SteppedPopUp::_close(x, y);
    // The help button is a part of the popup itself, not of `_in`, and is hidden as soon as
    // closing begins.
    if (adMovieHelp_btn) adMovieHelp_btn->setVisible(false);
}

void CollectionHintPop::call_opened() {
    SteppedPopUp::call_opened();
    if (adMovieHelp_btn) adMovieHelp_btn->setVisible(dispHelpFlg);
}

std::string CollectionHintPop::hintLine(const Pro& pro, int n) {
    // The card's stage is stored in custom order, so it is translated to a stage number first and
    // then counted from 1: a translated 4 is shown as 〔ステージ5〕.
    const int stageNo = pro.transrateCustomToStageNo(pro.getCollectionStageNo(n)) + 1;
    return "〔ステージ" + std::to_string(stageNo) + "〕" + pro.getCollectionHint(n);
}

// The line is filled in even for an unreleased hint; what keeps it from the player is that `hint`
// stays hidden. Both parts are hidden first and then one is shown, so a state left by an earlier
// card cannot linger. Without a Pro object nothing changes.
void CollectionHintPop::_reload() {
    const Pro* pro = main ? main->pro.get() : nullptr;
    if (!pro) return;
    hintText = pro->getCollectionHint(_collectionNo);
    if (hint_text) hint_text->setText(hintLine(*pro, _collectionNo));
    if (hint) hint->setVisible(false);
    if (hint_btn) hint_btn->setVisible(false);
    // With no status manager the hint counts as unreleased, so the button is offered.
    const bool released = main->stm && main->stm->isCollectionHintReleased(_collectionNo);
    if (released && hint) hint->setVisible(true);
    if (!released && hint_btn) hint_btn->setVisible(true);
}

void CollectionHintPop::onAdViewed(bool viewed) {
    if (!viewed) return;
    // Saved before the popup is opened again, so the reload reads the state as it is after the
    // reward.
    if (main && main->stm) main->stm->saveCollectionHint(_collectionNo);
    if (DataScene* s = dataScene()) s->openCollectionHintPop(_collectionNo);
}

void CollectionHintPop::_close_btn(rt::MouseEvent&) {
    DataScene* s = dataScene();
    if (!isOpened() || !s) return;
    click();
    s->closePopUp(this);
}

void CollectionHintPop::_hint_btn(rt::MouseEvent&) {
    DataScene* s = dataScene();
    if (!s) return;
    click();
    // The ad network may answer after this popup and its scene are gone: the reward is
    // kept all the same.
    std::weak_ptr<rt::DisplayObject> alive = self();
    // The card number is captured by value because the second branch cannot read members of a
    // destroyed popup; for the same reason it fetches the application object through getInstance
    // instead of `main`. There the release is saved but no popup is opened.
    s->playVideoReward([this, alive, n = _collectionNo](bool viewed) {
        if (alive.lock()) onAdViewed(viewed);
        else if (Main* m = Main::getInstance(); viewed && m && m->stm) m->stm->saveCollectionHint(n);
    });
}

void CollectionHintPop::_adMovieHelp_btn(rt::MouseEvent&) {
    DataScene* s = dataScene();
    if (!isOpened() || !s) return;
    click();
    s->openAdMovieHelpPop();
}

DataScene* CollectionHintPop::dataScene() const { return dynamic_cast<DataScene*>(scene); }

void CollectionHintPop::click() {
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
}
