#pragma once
// Stage 4: a beetle on a tree, a cicada beside it and a torn insect net. The net is mended
// by a tap; the cicada caught with the mended net goes into the cage; only then may the
// beetle be caught. Going for the beetle first, or for the cicada with the torn net, ends in
// the cicada's attack. No items, no clock: the stage only waits for taps.
#include "pomlastage/PomlaStageBase.h"

class PomlaStage4 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage4";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_BAD0 = 1;
    static constexpr int SH_STAT_BAD1 = 2;
    static constexpr int SH_STAT_SEMIGET = 3;
    static constexpr int SH_STAT_CLEAR = 4;

    static constexpr int SEMI_STAT_DEFAULT = 0;
    static constexpr int SEMI_STAT_ATTACK = 1;
    static constexpr int SEMI_STAT_INCASE = 2;
    static constexpr int SEMI_STAT_MOVE = 3;

    PomlaStage4(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;
    // Also plays SE_Boke once the event has gone out.
    void gameover() override;

    void setShStat(int s);
    void setSemiStat(int s);

    // Call-backs of the boy's clips.
    void call_semigetEnd();
    void call_getKabuto();

    int shStat = SH_STAT_DEFAULT;
    int semiStat = SEMI_STAT_DEFAULT;
    bool amiRepairFlg = false;
    bool semiGetFlg = false;

    rt::MovieClip* sh_mc;
    rt::MovieClip* sh_bad0_mc;
    rt::MovieClip* sh_bad0_mc2;
    rt::MovieClip* sh_bad1_mc;
    rt::MovieClip* sh_semiget_mc;
    rt::MovieClip* sh_clear_mc;
    rt::MovieClip* semi_mc;
    rt::MovieClip* kabuto_mc;
    rt::MovieClip* ami_tap;
    rt::MovieClip* fkds_mc;

private:
    void _ami_tap(rt::MouseEvent& e);
    void _semi_mc(rt::MouseEvent& e);
    void _kabuto_mc(rt::MouseEvent& e);
};
