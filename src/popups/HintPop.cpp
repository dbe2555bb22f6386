/*
 * Shows a stage's hints slot by slot and trades a rewarded video for the next one. _init loads the
 * texts and hides all slots, each _open runs _reload to turn the saved released flags into panels
 * and buttons, and a press on a slot's button asks the play scene for a video. When the reward
 * arrives, the flag is saved through StatusManager and the popup is opened again, so the flags
 * there, not the clips, hold the state.
 */
#include "popups/HintPop.h"

#include <algorithm>
#include <any>
#include <memory>

#include "play/GameScene.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "display/ClassRegistry.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_HINT, HintPop> registration;
// Built by name with (application object, play scene, select-order number), or with none.
const bool classRegistration = [] {
    rt::ClassRegistry::instance().add<HintPop>(HintPop::CLASS_NAME, [](const rt::ClassRegistry::Args& args) {
        // any_cast throws unless the stored type matches exactly, so callers pass a Main*, a
        // GameScene* and an int in this order. With fewer than three arguments the popup gets no
        // scene and stage 0.
        Main* main = args.size() >= 3 ? std::any_cast<Main*>(args[0]) : Main::getInstance();
        GameScene* scene = args.size() >= 3 ? std::any_cast<GameScene*>(args[1]) : nullptr;
        int stageNo = args.size() >= 3 ? std::any_cast<int>(args[2]) : 0;
        return std::make_shared<HintPop>(main, scene, stageNo);
    });
    return true;
}();
}  // namespace

HintPop::HintPop(Main* main, GameScene* scene, int stageNo)
    : SteppedPopUp(CLASS_NAME, main, scene, true),
      _stageNo(stageNo),
      _dispHelpFlg(main && main->osType == Main::OS_TYPE_ANDROID),
      stm(main ? main->stm : nullptr) {
    // Every clip pointer may stay null when the art lacks the part, so later uses test it first.
    if (auto* in = part<rt::MovieClip>("_in")) {
        close_btn = in->part<rt::MovieClip>("close_btn");
        for (int i = 0; i < SLOT_NUM; ++i) {
            hint_btn[i] = in->part<rt::MovieClip>("hint_btn" + std::to_string(i));
            hint[i] = in->part<rt::MovieClip>("hint" + std::to_string(i));
        }
    }
    adMovieHelp_btn = part<rt::MovieClip>("adMovieHelp_btn");
    if (adMovieHelp_btn) adMovieHelp_btn->setVisible(false);
}

void HintPop::_init() {
    MyClickManager* m = clickManager();
    if (m && close_btn) m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
    const Pro* pro = main ? main->pro.get() : nullptr;
    if (const auto* list = pro ? pro->getStageHintArray(_stageNo) : nullptr) texts = *list;
    // Texts beyond HINT_NUM_MAX are ignored. A stage without a list gives 0, and then every slot
    // stays hidden.
    _hintNum = std::min(int(texts.size()), Pro::HINT_NUM_MAX);
    for (int i = 0; i < SLOT_NUM; ++i) {
        if (rt::MovieClip* btn = hint_btn[i]) {
            // The button takes the pointer itself, so that the registry reads its tag back.
            btn->setMouseChildren(false);
            if (m) {
                m->addEventListener(*btn, [this](rt::MouseEvent& e) { _hint_btn(e); });
                // The key is the slot index, which _hint_btn reads back to learn which of the
                // buttons was pressed.
                m->setKey(*btn, i);
            }
            btn->setVisible(false);
        }
        if (i < _hintNum) setPanelTexts(i, Pro::HINT_NAME[std::size_t(i)], texts[std::size_t(i)]);
        // Hides the slots from _hintNum upwards for good, since _reload touches only the ones
        // below it.
        if (hint[i]) hint[i]->setVisible(false);
    }
    if (m && adMovieHelp_btn)
        m->addEventListener(*adMovieHelp_btn, [this](rt::MouseEvent& e) { _adMovieHelp_btn(e); });
}

void HintPop::setPanelTexts(int slot, const std::string& title, const std::string& text) {
    rt::MovieClip* panel = hint[std::size_t(slot)];
    if (!panel) return;
    if (auto* t = panel->child<rt::TextField>("title_text")) t->setText(title);
    if (auto* t = panel->child<rt::TextField>("hint_text")) t->setText(text);
}

void HintPop::_remove() { SteppedPopUp::_remove(); }

void HintPop::_open(int x, int y) {
    // Runs before the base opening, so the popup never appears with the panels and buttons of its
    // previous opening.
    _reload();
    SteppedPopUp::_open(x, y);
}

void HintPop::call_opened() {
    SteppedPopUp::call_opened();
    // The help button lies outside `_in`, so it is switched separately: on once the opening has
    // finished, off as soon as a closing starts.
    if (adMovieHelp_btn) adMovieHelp_btn->setVisible(_dispHelpFlg);
}

void HintPop::_close(int x, int y) {
    SteppedPopUp::_close(x, y);
    if (adMovieHelp_btn) adMovieHelp_btn->setVisible(false);
}

// With three hints and only slot 0 released, slot 0 shows its panel, slot 1 its button, and slot 2
// nothing, because slot 1 is not released yet.
void HintPop::_reload() {
    std::array<bool, SLOT_NUM> released{};
    for (int i = 0; i < _hintNum; ++i) released[std::size_t(i)] = stm && stm->isStageHintReleased(_stageNo, i);
    for (int i = 0; i < _hintNum; ++i) {
        // The first slot has no predecessor and is on offer from the start; testing i == 0 first
        // also keeps the index from becoming -1.
        const bool offered = i == 0 || released[std::size_t(i - 1)];
        rt::MovieClip* panel = hint[std::size_t(i)];
        rt::MovieClip* btn = hint_btn[std::size_t(i)];
        if (panel) panel->setVisible(offered && released[std::size_t(i)]);
        if (btn) btn->setVisible(offered && !released[std::size_t(i)]);
    }
}

// Keeps the number usable as a slot index: -1 becomes 0, and HINT_NUM_MAX becomes HINT_NUM_MAX -
// 1.
void HintPop::hintNo(int n) { _hintNo = std::clamp(n, 0, Pro::HINT_NUM_MAX - 1); }

void HintPop::click() {
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
}

void HintPop::_close_btn(rt::MouseEvent&) {
    GameScene* host = gameScene();
    if (!isOpened() || !host) return;
    click();
    host->closePopUp(this);
}

void HintPop::_hint_btn(rt::MouseEvent& e) {
    GameScene* host = gameScene();
    if (!host) return;
    click();
    if (MyClickManager* m = clickManager()) hintNo(m->getKey(e));
    // The video can outlast this popup. The callback therefore copies what it needs for saving and
    // touches members only after the weak pointer has proved that the popup still exists.
    std::weak_ptr<rt::DisplayObject> weak = self();
    StatusManager* status = stm;
    const int stage = _stageNo, slot = _hintNo;
    host->playVideoReward([this, weak, status, stage, slot](bool rewarded) {
        if (!rewarded) return;
        // The video was watched: the hint is the player's even if the scene went meanwhile.
        if (status) status->releaseStageHint(stage, slot);
        if (weak.expired()) return;
        // An opening runs _reload, which now replaces the slot's button with its text panel.
        if (GameScene* s = gameScene()) s->openHintPop();
    });
}

void HintPop::_adMovieHelp_btn(rt::MouseEvent&) {
    GameScene* host = gameScene();
    if (!isOpened() || !host) return;
    click();
    host->openAdMovieHelpPop();
}
