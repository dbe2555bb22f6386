#include "pomlastage/PomlaStageBase.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "play/GameScene.h"
#include "app/Main.h"
#include "app/MyFuncs.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"
#include "system/MySoundManager.h"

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
    gotoAndStop(1);
}

bool PomlaStageBase::isToGameOver() const { return std::find(toGameOverFlg.begin(), toGameOverFlg.end(), true) != toGameOverFlg.end(); }
bool PomlaStageBase::isToClear() const { return std::find(toClearFlg.begin(), toClearFlg.end(), true) != toClearFlg.end(); }

void PomlaStageBase::setDecisionCards(std::vector<std::vector<int>> gameoverCards, std::vector<std::vector<int>> clearCards) {
    gameoverCards_ = std::move(gameoverCards);
    clearCards_ = std::move(clearCards);
}

bool PomlaStageBase::decide(std::vector<bool>& flags, const std::vector<std::vector<int>>& cards, int i) {
    if (!laterDecisionsAllowed && isDecided()) return false;
    if (i < 0 || i >= int(flags.size())) return false;
    flags[std::size_t(i)] = true;
    if (scene && std::size_t(i) < cards.size())
        for (int card : cards[std::size_t(i)]) scene->addStageCollectionNo(card);
    onDecided();
    return true;
}

void PomlaStageBase::toGameOver(int i) { decide(toGameOverFlg, gameoverCards_, i); }
void PomlaStageBase::toClear(int i) { decide(toClearFlg, clearCards_, i); }

void PomlaStageBase::end(bool& flag, const char* eventType) {
    if (isEnded()) return;
    flag = true;
    rt::Event event(eventType);
    dispatchEvent(event);
}

void PomlaStageBase::gameover() { end(gameoverFlg, GameScene::EVENT_GAMEOVER); }
void PomlaStageBase::clear() { end(clearFlg, GameScene::EVENT_CLEAR); }

void PomlaStageBase::_remove() {
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
}

std::optional<rt::Point> PomlaStageBase::dropPrologue(int x, int y) {
    if (isEnded()) return std::nullopt;
    rt::Point p = dropPointOnStage(x, y);
    if (!laterDecisionsAllowed && isDecided()) return std::nullopt;
    return p;
}

PomlaStageBase::TapHandler PomlaStageBase::guard(TapHandler handler, bool guarded) {
    if (!guarded) return handler;
    return [this, handler = std::move(handler)](rt::MouseEvent& e) {
        if (isToClear() || isToGameOver() || isEnded()) return;
        handler(e);
    };
}

void PomlaStageBase::addTap(rt::DisplayObject& target, TapHandler handler, bool guarded) {
    if (!myClickManager) return;
    myClickManager->addEventListenerDown(target, guard(std::move(handler), guarded));
    myClickManager->setDownMeido(target, 0);
}

void PomlaStageBase::addTapUp(rt::DisplayObject& target, TapHandler handler, bool guarded) {
    if (!myClickManager) return;
    myClickManager->addEventListener(target, guard(std::move(handler), guarded));
    myClickManager->setDownMeido(target, 0);
}

rt::MovieClip* PomlaStageBase::need(const rt::DisplayObjectContainer& parent, const std::string& name) const {
    auto* clip = dynamic_cast<rt::MovieClip*>(parent.getChildByName(name));
    if (!clip) {
        std::string where = &parent == this ? "the stage" : "\"" + parent.name() + "\"";
        throw std::runtime_error(className() + ": the library gives no clip \"" + name + "\" in " + where);
    }
    return clip;
}

void PomlaStageBase::playSE(const std::string& id) {
    if (soundMaster) soundMaster->playSE(id);
}

int PomlaStageBase::itemNo(const std::string& name) const { return pro ? pro->getItemNo(rt::Value(name)) : -1; }

bool PomlaStageBase::hits(const rt::DisplayObject& target, const rt::Point& p) {
    return MyFuncs::hitTestMCPoint(target, int(p.x), int(p.y));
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
    clip->setVisible(true);
    clip->gotoAndPlay(2);
}

void PomlaStageBase::showHold(rt::MovieClip* clip, const std::string& frameLabel) {
    if (!clip) return;
    clip->setVisible(true);
    clip->gotoAndStop(frameLabel);
}

bool PomlaStageBase::hostsScript(const std::string& name) const { return scriptTable_.has(name); }

void PomlaStageBase::callScript(const std::string& name, const Args& args) { scriptTable_.call(name, args); }

bool PomlaStageBase::checkScript(const std::string& name, const Args& args) { return scriptTable_.check(name, args); }

void PomlaStageBase::checkHostedScripts() const {
    if (!symbol()) return;
    auto knownSound = [this](const std::string& id) { return !soundMaster || soundMaster->sm->mySoundSEArr.count(id) > 0; };
    scriptTable_.verify(*symbol(), knownSound, className());
}
