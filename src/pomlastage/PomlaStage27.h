#pragma once
// Stage 27, the reversed vaulting box: the gym of stage 25 with one box, stack 1 with tiers 1
// to 4, and the storeroom with the springboard. This time less is more: the start tap clears
// only with tier 1 alone and no springboard; the springboard always sends the hero flying,
// and a higher box without it trips him.
//
// Tiers and the springboard go into the item panel and back as in stage 25; there is no cart,
// no shelf and no teacher.
#include "pomlastage/TobibakoStage.h"

class PomlaStage27 : public TobibakoStage {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage27";

    PomlaStage27(Main* main, GameScene* scene);

    // Call-backs of the clips.
    void call_endShClear();

private:
    void decideRun(int bottomTier) override;
};
