/*
 * Gives the comic stages one shared life cycle: an ending is decided, its staging is counted out
 * frame by frame, and one end event goes to the listeners. The decision arrays and the two end
 * flags are the shared state that the drop prologue and guarded tap handlers read to refuse late
 * input. Construction is strict, since a missing child, item or script entry throws with the
 * library place in the text. Play is lenient, and most helpers skip a null scene, manager or clip.
 */
#include "pomlastage/PomlaStageBase.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "play/GameScene.h"
#include "app/Main.h"
#include "app/MyFuncs.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "storage/File.h"
#include "system/MyClickManager.h"
#include "system/MySoundManager.h"

namespace {

// "stage12.json: symbol Stage12Ningyo": the library symbol of the object, or of the nearest
// clip above it that has one; "" when none has.
std::string symbolOf(const rt::DisplayObject& obj) {
    for (const rt::DisplayObject* at = &obj; at; at = at->parent())
        if (auto* clip = dynamic_cast<const rt::MovieClip*>(at); clip && clip->symbol())
            return clip->symbol()->where();
    return "";
}

// What an object of the wrong kind is: "a MovieClip of symbol Stage25Box, class "x"".
std::string kindOf(const rt::DisplayObject& obj) {
    std::string text = std::string("a ") + obj.kindName();
    if (auto* clip = dynamic_cast<const rt::MovieClip*>(&obj); clip && clip->symbol()) text += " of symbol " + clip->symbol()->name;
    if (!obj.className().empty()) text += ", class \"" + obj.className() + "\"";
    return text;
}

}  // namespace

// A null main leaves the table, click manager and sound master null, and the helpers that use them
// then do nothing or answer -1. A negative ending count is clamped to 0, which gives an empty
// array, so decide refuses every index of that kind.
PomlaStageBase::PomlaStageBase(const std::string& className, Main* main, GameScene* scene, int gameoverNum, int clearNum)
    : IFPomlaStage(className),
      main(main),
      pro(main ? main->pro.get() : nullptr),
      scene(scene),
      GAMEOVER_NUM(gameoverNum),
      CLEAR_NUM(clearNum),
      toGameOverFlg(std::size_t(std::max(gameoverNum, 0)), false),
      toClearFlg(std::size_t(std::max(clearNum, 0)), false),
      myClickManager(main ? main->myClickManager.get() : nullptr),
      soundMaster(main ? main->soundMaster.get() : nullptr) {
    // This runs before the body of the derived constructor, so the children a stage looks up there
    // are those of frame 1.
    gotoAndStop(1);
}

bool PomlaStageBase::isToGameOver() const { return std::find(toGameOverFlg.begin(), toGameOverFlg.end(), true) != toGameOverFlg.end(); }
bool PomlaStageBase::isToClear() const { return std::find(toClearFlg.begin(), toClearFlg.end(), true) != toClearFlg.end(); }

void PomlaStageBase::setDecisionCards(std::vector<std::vector<int>> gameoverCards, std::vector<std::vector<int>> clearCards) {
    gameoverCards_ = std::move(gameoverCards);
    clearCards_ = std::move(clearCards);
}

// Decisions of both kinds block each other. In stage 9, toGameOver(1) sets entry 1 and reports
// card 3; a toClear(0) after that changes nothing, because isDecided already holds.
bool PomlaStageBase::decide(std::vector<bool>& flags, const std::vector<std::vector<int>>& cards, int i) {
    if (!laterDecisionsAllowed && isDecided()) return false;
    if (i < 0 || i >= int(flags.size())) return false;
    flags[std::size_t(i)] = true;
    // The card lists may be shorter than the flags, or never set: such an ending is still decided,
    // it just reports no card.
    if (scene && std::size_t(i) < cards.size())
        for (int card : cards[std::size_t(i)]) scene->addStageCollectionNo(card);
    // Called last, so an override already sees isDecided() true and the cards reported.
    onDecided();
    return true;
}

void PomlaStageBase::toGameOver(int i) { decide(toGameOverFlg, gameoverCards_, i); }
void PomlaStageBase::toClear(int i) { decide(toClearFlg, clearCards_, i); }

// The flag goes up before the event is sent, so a listener that calls gameover() or clear() again
// during the dispatch is turned away. Either flag blocks both endings.
void PomlaStageBase::end(bool& flag, const char* eventType) {
    if (isEnded()) return;
    flag = true;
    rt::Event event(eventType);
    dispatchEvent(event);
}

void PomlaStageBase::gameover() { end(gameoverFlg, GameScene::EVENT_GAMEOVER); }
// Nothing tells the caller whether the event was sent, so an override that adds to the ending, as
// stage 9 does with its sound, has to test isEnded() before it calls this.
void PomlaStageBase::clear() { end(clearFlg, GameScene::EVENT_CLEAR); }

void PomlaStageBase::_remove() {
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
}

// laterDecisionsAllowed lifts only the refusal after a decision; an ended stage refuses drops in
// any case.
std::optional<rt::Point> PomlaStageBase::dropPrologue(int x, int y) {
    if (isEnded()) return std::nullopt;
    rt::Point p = dropPointOnStage(x, y);
    if (!laterDecisionsAllowed && isDecided()) return std::nullopt;
    return p;
}

PomlaStageBase::TapHandler PomlaStageBase::guard(TapHandler handler, bool guarded) {
    if (!guarded) return handler;
    // The test is made at each press, not at registration, so taps set up in _start fall silent
    // once an ending is decided. It does not look at laterDecisionsAllowed: a tap that must still
    // act after a first decision needs guarded = false. The handler holds a bare pointer to the
    // stage and must not be called after the stage is destroyed.
    return [this, handler = std::move(handler)](rt::MouseEvent& e) {
        if (isToClear() || isToGameOver() || isEnded()) return;
        handler(e);
    };
}

void PomlaStageBase::addTap(rt::DisplayObject& target, TapHandler handler, bool guarded) {
    if (!myClickManager) return;
    myClickManager->addEventListenerDown(target, guard(std::move(handler), guarded));
    // The 0 keeps the target's look while pressed; addButton omits this call and so gets the
    // common darkening.
    myClickManager->setDownMeido(target, 0);
}

void PomlaStageBase::addTapUp(rt::DisplayObject& target, TapHandler handler, bool guarded) {
    if (!myClickManager) return;
    myClickManager->addEventListener(target, guard(std::move(handler), guarded));
    myClickManager->setDownMeido(target, 0);
}

void PomlaStageBase::addButton(rt::DisplayObject& target, TapHandler handler, bool guarded) {
    if (!myClickManager) return;
    myClickManager->addEventListenerDown(target, guard(std::move(handler), guarded));
}

void PomlaStageBase::removeTap(const rt::DisplayObject& target) {
    if (myClickManager) myClickManager->removeEventListener(target);
}

void PomlaStageBase::addGroupTap(const std::vector<rt::MovieClip*>& group, int firstKey, GroupTapHandler handler,
                                 bool guarded) {
    if (!myClickManager) return;
    // The range is inclusive: three members from firstKey 1 give keys 1 to 3, so a child's tag of
    // 0 falls outside it.
    const int lastKey = firstKey + int(group.size()) - 1;
    // Each member's registration gets its own copy of this handler, so state that the members
    // share must be captured by pointer or reference.
    auto shared = [this, firstKey, lastKey, handler = std::move(handler)](rt::MouseEvent& e) {
        const int key = myClickManager->getKey(e);
        if (key < firstKey || key > lastKey) return;
        handler(key, e);
    };
    for (std::size_t i = 0; i < group.size(); ++i) {
        // A null member is skipped but keeps its number, so key minus firstKey is still the index
        // in the group.
        if (!group[i]) continue;
        addTap(*group[i], shared, guarded);
        myClickManager->setKey(*group[i], firstKey + int(i));
    }
}

bool PomlaStageBase::stageStartStep() {
    // startFlg is tested first, which makes this a one-time step however often play_loop asks.
    if (startFlg || !scene || !scene->stageStartFlg()) return false;
    startFlg = true;
    return true;
}

rt::MovieClip* PomlaStageBase::need(const rt::DisplayObjectContainer& parent, const std::string& name) const {
    return needAs<rt::MovieClip>(parent, name, "a clip");
}

std::vector<rt::MovieClip*> PomlaStageBase::needGroup(const rt::DisplayObjectContainer& parent, const std::string& stem,
                                                      int first, int count, const std::string& suffix) const {
    std::vector<rt::MovieClip*> group;
    for (int i = first; i < first + count; ++i) group.push_back(need(parent, stem + std::to_string(i) + suffix));
    return group;
}

void PomlaStageBase::needItem(const std::string& name) const {
    // Without a table itemNo gives -1 for every name, so the check is skipped rather than failing
    // them all.
    if (!pro || itemNo(name) >= 0) return;
    // The table's file as the master tables name it in their own errors.
    const std::string table =
        rt::File::applicationDirectory().resolvePath(Pro::TABLE_FOLDER).resolvePath("ItemTable.txt").nativePath();
    const std::string where = symbolOf(*this);
    throw std::runtime_error(table + ": the table has no item \"" + name + "\", which " + className() + " needs" +
                             (where.empty() ? std::string() : " (" + where + ")"));
}

void PomlaStageBase::refuse(const rt::DisplayObject& at, const std::string& what) const {
    const std::string where = symbolOf(at);
    throw std::runtime_error((where.empty() ? std::string() : where + ": ") + className() + " " + what);
}

std::string PomlaStageBase::placeOf(const rt::DisplayObject& obj) const {
    if (&obj == this) return "on the stage";
    std::string path = obj.name();
    // Names are put in front while climbing: for the "_in" clip inside stage 9's kumo_mc, the path
    // grows from "_in" to "kumo_mc._in". The climb also stops at a root, for an object that is not
    // under this stage.
    for (const rt::DisplayObject* up = obj.parent(); up && up != this; up = up->parent()) path = up->name() + "." + path;
    return "in its instance \"" + path + "\"";
}

void PomlaStageBase::refuseChild(const rt::DisplayObjectContainer& parent, const std::string& name,
                                 const std::string& kind, const rt::DisplayObject* found) const {
    std::string what = "needs " + kind + " \"" + name + "\" " + placeOf(parent);
    if (found) what += "; it is " + kindOf(*found);
    refuse(parent, what);
}

rt::Point PomlaStageBase::takeMarker(const std::string& name) {
    rt::MovieClip* marker = need(*this, name);
    // Copied before the removal, so the result does not depend on the marker once it has left the
    // stage.
    const rt::Point at{marker->x(), marker->y()};
    removeChild(marker);
    return at;
}

void PomlaStageBase::playSE(const std::string& id) {
    if (soundMaster) soundMaster->playSE(id);
}

int PomlaStageBase::itemNo(const std::string& name) const { return pro ? pro->getItemNo(rt::Value(name)) : -1; }

bool PomlaStageBase::hits(const rt::DisplayObject& target, const rt::Point& p) {
    // The casts drop the fraction, so x 12.9 is tested as 12; hitsBox passes the point on
    // unrounded.
    return MyFuncs::hitTestMCPoint(target, int(p.x), int(p.y));
}

bool PomlaStageBase::hitsBox(const rt::DisplayObject& target, const rt::Point& p) {
    return target.hitTestPoint(p.x, p.y, false);
}

bool PomlaStageBase::pickUp(const std::string& itemName, bool& getFlg, rt::MovieClip* source) {
    // The order matters: registGetItem hands the item over, so it comes last, after getFlg has
    // ruled out a second one.
    if (getFlg || !scene || !scene->registGetItem(itemNo(itemName))) return false;
    getFlg = true;
    if (source) source->setVisible(false);
    return true;
}

void PomlaStageBase::startStaging(bool& flg, int& cnt) {
    flg = true;
    cnt = 0;
}

// A limit of N finishes on call N + 1. With stage 9's car delay of 2, the calls take the counter
// to 1, then to 2, and the third gives true.
bool PomlaStageBase::stagingStep(bool& flg, int& cnt, int max) {
    if (!flg) return false;
    if (cnt < max) {
        ++cnt;
        return false;
    }
    // Both are reset before the answer, so the caller can start the same staging again at once.
    flg = false;
    cnt = 0;
    return true;
}

void PomlaStageBase::hideClips(std::initializer_list<rt::MovieClip*> clips) {
    for (rt::MovieClip* clip : clips)
        if (clip) clip->setVisible(false);
}

void PomlaStageBase::hideAndStop(std::initializer_list<rt::MovieClip*> clips) {
    for (rt::MovieClip* clip : clips) {
        if (!clip) continue;
        clip->setVisible(false);
        clip->stop();
    }
}

void PomlaStageBase::showPlay(rt::MovieClip* clip) {
    if (!clip) return;
    // Made visible before the jump, so a script on the frame reached can still hide the clip.
    clip->setVisible(true);
    clip->gotoAndPlay(2);
}

void PomlaStageBase::showHold(rt::MovieClip* clip, const std::string& frameLabel) {
    if (!clip) return;
    clip->setVisible(true);
    clip->gotoAndStop(frameLabel);
}

void PomlaStageBase::showHoldPlayIn(rt::MovieClip* clip, const std::string& frameLabel) {
    if (!clip) return;
    showHold(clip, frameLabel);
    // Looked up only after showHold has moved the clip, because each label can bring its own
    // "_in". A label without one is simply held.
    if (auto* in = dynamic_cast<rt::MovieClip*>(clip->getChildByName("_in"))) in->gotoAndPlay(2);
}

bool PomlaStageBase::hostsScript(const std::string& name) const { return scriptTable_.has(name); }

void PomlaStageBase::callScript(const std::string& name, const Args& args) { scriptTable_.call(name, args); }

bool PomlaStageBase::checkScript(const std::string& name, const Args& args) { return scriptTable_.check(name, args); }

void PomlaStageBase::checkHostedScripts() const {
    // A stage without a library symbol has no tree to check. The script table must be bound before
    // this runs, as hostScripts does, since the tree is checked against it.
    if (!symbol()) return;
    // Without a sound master there is no list to compare with, so every sound id passes.
    auto knownSound = [this](const std::string& id) { return !soundMaster || soundMaster->sm->mySoundSEArr.count(id) > 0; };
    scriptTable_.verify(*symbol(), knownSound, className());
}
