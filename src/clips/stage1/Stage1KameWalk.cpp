#include "clips/stage1/Stage1KameWalk.h"

#include "pomlastage/PomlaStage1.h"

namespace {
const RegisterStageClip<Stage1KameWalk> registration("stage1.KameWalk");
}

Stage1KameWalk::Stage1KameWalk() : StageClip("stage1.KameWalk") {
    startsHidden();
    scriptAt(2, [this] {
        if (auto* carried = part<rt::MovieClip>("esaCase_mc")) carried->gotoAndStop(2);
    });
    callAt(85, &PomlaStage1::startFurimukiTori);
    scriptAt(114, [this] {
        auto* stage = stageOf<PomlaStage1>();
        auto* in = getChildByName("_in");
        if (stage && in) stage->attackKameMc(x() + in->x(), y() + in->y());
    });
    stopAt(135);
    scriptAt(135, [this] {
        if (auto* stage = stageOf<PomlaStage1>()) stage->setKameStat(PomlaStage1::KAME_STAT_HIDE);
    });
}
