#include "pomlastage/PomlaStage17.h"

#include "app/Main.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"

namespace {
const RegisterStage<PomlaStage17> registration(PomlaStage17::CLASS_NAME);
}  // namespace

PomlaStage17::PomlaStage17(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 3, 1) {
    hostScripts(this, {
        {"setShStat", &PomlaStage17::setShStat},
        {"call_endCoasterStart", &PomlaStage17::call_endCoasterStart},
        {"call_endCoasterYamaKoshou", &PomlaStage17::call_endCoasterYamaKoshou},
        {"call_endCoasterYamaRepair", &PomlaStage17::call_endCoasterYamaRepair},
        {"call_endCoasterBack", &PomlaStage17::call_endCoasterBack},
        {"call_endCoasterKaiten", &PomlaStage17::call_endCoasterKaiten},
        {"call_endCoasterEnd", &PomlaStage17::call_endCoasterEnd},
        {"call_barClosed", &PomlaStage17::call_barClosed},
        {"repairRenketsu", &PomlaStage17::repairRenketsu},
        {"call_endSeibi", &PomlaStage17::call_endSeibi},
    });
    const rt::DisplayObjectContainer& self = *this;
    coaster_start_mc = need(self, "coaster_start_mc");
    coaster_yama_koshou_mc = need(self, "coaster_yama_koshou_mc");
    coaster_yama_repair_mc = need(self, "coaster_yama_repair_mc");
    coaster_back_mc = need(self, "coaster_back_mc");
    coaster_kaiten_mc = need(self, "coaster_kaiten_mc");
    coaster_kaiten_fall_mc = need(self, "coaster_kaiten_fall_mc");
    coaster_end_mc = need(self, "coaster_end_mc");
    start_btn = need(self, "start_btn");
    bar_tap = need(self, "bar_tap");
    renketsu_tap = need(self, "renketsu_tap");
    seibi_mc = need(self, "seibi_mc");
    display_area = need(self, "display_area");
    // The inner clips the ride drives, as placed at each clip's first frame.
    rt::MovieClip* waitingCar = need(*need(*coaster_start_mc, "_in"), "_in");
    need(*waitingCar, "bar_mc");
    need(*waitingCar, "sh_mc");
    for (rt::MovieClip* ride : {coaster_yama_koshou_mc, coaster_yama_repair_mc, coaster_back_mc, coaster_kaiten_mc,
                                coaster_kaiten_fall_mc, coaster_end_mc}) {
        rt::MovieClip* car = need(*ride, "_in");
        need(*car, "bar_mc");
        need(*car, "sh_mc");
    }
    need(*coaster_yama_koshou_mc, "eff_mc");
    // Broken and open, broken and closed, repaired and open; repaired and closed clears.
    setDecisionCards({{0}, {1}, {3}}, {{2}});
}

// ---- Start

void PomlaStage17::_start() {
    scene->setItemCtrl();
    // Start darkens while pressed, as the registry's buttons do; the car's tap areas do not.
    addButton(*start_btn, [this](rt::MouseEvent& e) { _start_btn(e); }, false);
    addTap(*bar_tap, [this](rt::MouseEvent& e) { _bar_tap(e); }, false);
    addTap(*renketsu_tap, [this](rt::MouseEvent& e) { _renketsu_tap(e); }, false);
    setCoasterStat(COASTER_STAT_TAIKI, RENKETSU_STAT_DEFAULT, BAR_STAT_OPENED);
    setShStat(SH_STAT_DEFAULT);
}

// Taps and the ride's clips drive the stage; it counts no frames of its own.
void PomlaStage17::play_loop(rt::Event&) {}

bool PomlaStage17::useItem(int, int x, int y) {
    dropPrologue(x, y);
    return false;
}

// ---- The coaster

rt::MovieClip* PomlaStage17::inner(const rt::MovieClip* clip, const std::string& path) {
    return clip ? dynamic_cast<rt::MovieClip*>(clip->findPath(path)) : nullptr;
}

void PomlaStage17::hold(rt::MovieClip* clip, const std::string& frameLabel) {
    if (clip) clip->gotoAndStop(frameLabel);
}

void PomlaStage17::holdBar(rt::MovieClip* bar, bool closed) { hold(bar, closed ? "FRAME_CLOSED" : "FRAME_OPENED"); }

// Every change of one of the three keeps the other two; from the departure on a closing bar
// counts as closed.
void PomlaStage17::setCoasterStat(int c, int r, int b) {
    hideClips({coaster_start_mc, coaster_end_mc, coaster_yama_koshou_mc, coaster_yama_repair_mc, coaster_back_mc,
               coaster_kaiten_fall_mc});
    coaster_kaiten_mc->setVisible(true);
    if (c != COASTER_STAT_TAIKI && b == BAR_STAT_CLOSING) b = BAR_STAT_CLOSED;
    const bool closed = b == BAR_STAT_CLOSED;
    switch (c) {
        case COASTER_STAT_TAIKI:
        case COASTER_STAT_START: {
            coaster_start_mc->setVisible(true);
            if (c == COASTER_STAT_START) coaster_start_mc->gotoAndPlay(2);
            hold(inner(coaster_start_mc, "_in"), r == RENKETSU_STAT_REPAIR ? "FRAME_REPAIR" : "FRAME_DEFAULT");
            rt::MovieClip* bar = inner(coaster_start_mc, "_in._in.bar_mc");
            if (b == BAR_STAT_CLOSING) {
                if (bar) bar->gotoAndPlay("FRAME_CLOSING");
            } else {
                holdBar(bar, closed);
            }
            break;
        }
        case COASTER_STAT_YAMA_KOSHOU:
        case COASTER_STAT_YAMA_REPAIR: {
            rt::MovieClip* climb = c == COASTER_STAT_YAMA_KOSHOU ? coaster_yama_koshou_mc : coaster_yama_repair_mc;
            showPlay(climb);
            holdBar(inner(climb, "_in.bar_mc"), closed);
            break;
        }
        case COASTER_STAT_BACK:
            showPlay(coaster_back_mc);
            if (auto* bar = inner(coaster_back_mc, "_in.bar_mc")) bar->setVisible(!closed);
            hold(inner(coaster_back_mc, "_in.sh_mc"), closed ? "FRAME_CLOSED" : "FRAME_OPENED");
            break;
        case COASTER_STAT_KAITEN: {
            hideClips({coaster_kaiten_mc, coaster_kaiten_fall_mc});
            rt::MovieClip* loop = closed ? coaster_kaiten_mc : coaster_kaiten_fall_mc;
            showPlay(loop);
            holdBar(inner(loop, "_in.bar_mc"), closed);
            break;
        }
        case COASTER_STAT_END: {
            showPlay(coaster_end_mc);
            rt::MovieClip* bar = inner(coaster_end_mc, "_in.bar_mc");
            if (bar) bar->setVisible(!closed);
            if (!closed) holdBar(bar, false);
            hold(inner(coaster_end_mc, "_in.sh_mc"), closed ? "FRAME_CLEAR" : "FRAME_BAD");
            break;
        }
        default: break;
    }
    coasterStat = c;
    renketsuStat = r;
    barStat = b;
}

// The hero clips inside the coaster clips; none of them is hidden.
void PomlaStage17::setShStat(int s) {
    switch (s) {
        case SH_STAT_DEFAULT:
            hold(inner(coaster_start_mc, "_in._in.sh_mc"), "FRAME_DEFAULT");
            hold(inner(coaster_yama_koshou_mc, "_in.sh_mc"), "FRAME_DEFAULT");
            hold(inner(coaster_yama_repair_mc, "_in.sh_mc"), "FRAME_DEFAULT");
            hold(inner(coaster_kaiten_mc, "_in.sh_mc"), "FRAME_DEFAULT");
            break;
        case SH_STAT_BYE: hold(inner(coaster_start_mc, "_in._in.sh_mc"), "FRAME_BYE"); break;
        case SH_STAT_BAD1: hold(inner(coaster_yama_koshou_mc, "_in.sh_mc"), "FRAME_BAD"); break;
        default: break;
    }
    shStat = s;
}

// ---- Taps

// The one decision of the stage, from the coupling and the bar as the departure has them.
void PomlaStage17::_start_btn(rt::MouseEvent&) {
    if (seibiTimeFlg || startBtnTapFlg) return;
    startBtnTapFlg = true;
    start_btn->setVisible(false);
    setCoasterStat(COASTER_STAT_START, renketsuStat, barStat);
    const bool repaired = renketsuStat == RENKETSU_STAT_REPAIR;
    const bool closed = barStat == BAR_STAT_CLOSED;
    if (!repaired && closed) toGameOver(1);
    else if (!repaired) toGameOver(0);
    else if (closed) toClear(0);
    else toGameOver(2);
    playSE(SoundMaster::SE_Bell3);
}

void PomlaStage17::_renketsu_tap(rt::MouseEvent&) {
    if (startBtnTapFlg || seibiTimeFlg) return;
    if (renketsuStat == RENKETSU_STAT_DEFAULT) startSeibi();
}

// The maintenance does not block the bar; a closing bar takes no tap.
void PomlaStage17::_bar_tap(rt::MouseEvent&) {
    if (startBtnTapFlg) return;
    if (barStat == BAR_STAT_OPENED) {
        setCoasterStat(coasterStat, renketsuStat, BAR_STAT_CLOSING);
    } else if (barStat == BAR_STAT_CLOSED) {
        setCoasterStat(coasterStat, renketsuStat, BAR_STAT_OPENED);
        playSE(SoundMaster::SE_Metal4);
    }
}

// ---- Operations the clips call

void PomlaStage17::call_endCoasterStart() {
    setShStat(SH_STAT_DEFAULT);
    const int climb = renketsuStat == RENKETSU_STAT_REPAIR ? COASTER_STAT_YAMA_REPAIR : COASTER_STAT_YAMA_KOSHOU;
    setCoasterStat(climb, renketsuStat, barStat);
}

void PomlaStage17::call_endCoasterYamaKoshou() { setCoasterStat(COASTER_STAT_BACK, renketsuStat, barStat); }

void PomlaStage17::call_endCoasterYamaRepair() { setCoasterStat(COASTER_STAT_KAITEN, renketsuStat, barStat); }

void PomlaStage17::call_endCoasterBack() { finishBad(); }

void PomlaStage17::call_endCoasterKaiten() { setCoasterStat(COASTER_STAT_END, renketsuStat, barStat); }

// The arrival tests the coupling and the bar once more; the decision made at Start agrees.
void PomlaStage17::call_endCoasterEnd() {
    if (renketsuStat == RENKETSU_STAT_REPAIR && barStat == BAR_STAT_CLOSED) clear();
    else finishBad();
}

// The sound of the game over comes only with the end it makes.
void PomlaStage17::finishBad() {
    if (isEnded()) return;
    gameover();
    playSE(SoundMaster::SE_Boke);
}

void PomlaStage17::call_barClosed() {
    setCoasterStat(coasterStat, renketsuStat, BAR_STAT_CLOSED);
    playSE(SoundMaster::SE_Metal4);
}

void PomlaStage17::startSeibi() {
    seibiTimeFlg = true;
    start_btn->setVisible(false);
    showPlay(seibi_mc);
}

// From here the waiting car shows the repaired coupling; Start comes back only at the end.
void PomlaStage17::repairRenketsu() {
    setCoasterStat(coasterStat, RENKETSU_STAT_REPAIR, barStat);
    playSE(SoundMaster::SE_Metal3);
}

void PomlaStage17::call_endSeibi() {
    seibiTimeFlg = false;
    start_btn->setVisible(true);
}
