#pragma once
// Stage 5: at grandma's, the beetle and the stag beetle on the tree and a cicada that attacks
// the boy when he walks up to them uncovered. A butterbur leaf shields him; the watermelon,
// cut by grandma, gives a slice of bait: on area 1 the beetle comes down to it, on area 2
// (behind the bush, once opened) beetle and stag meet there and fight until both can be
// taken. Taps on the insects start the boy's attempt; his state, the insect and the bait
// decide one of four endings.
#include "pomlastage/PomlaStageBase.h"

class PomlaStage5 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage5";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_BAD0 = 1;
    static constexpr int SH_STAT_HASU = 4;
    static constexpr int SH_STAT_SEMICLEAR = 5;
    static constexpr int SH_STAT_CLEAR = 6;
    static constexpr int SH_STAT_KABUTO_FAIL = 7;
    static constexpr int SH_STAT_KABUTO_FAIL2 = 8;
    static constexpr int SH_STAT_KUWA_FAIL = 9;
    static constexpr int SH_STAT_CLEAR2 = 10;

    static constexpr int SH_TARGET_NONE = 0;
    static constexpr int SH_TARGET_KABUTO = 1;
    static constexpr int SH_TARGET_KUWA = 2;
    static constexpr int SH_TARGET_DOUBLE = 3;

    static constexpr int SEMI_STAT_DEFAULT = 0;
    static constexpr int SEMI_STAT_ATTACK = 1;

    PomlaStage5(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;
    // Also plays SE_Boke once the event has gone out.
    void gameover() override;

    void setShStat(int s);
    void setSemiStat(int s);
    void startSuikaCutMC();

    // Call-backs of the clips.
    void call_semiClearEnd();
    void call_endShKabutoFail();
    void call_endSuikaCutMC();
    void call_KabutoMoveEnd();
    void call_getKabuto();
    void call_getKabutoAndKuwa();

    int shStat = SH_STAT_DEFAULT;
    int shTarget = SH_TARGET_NONE;
    int semiStat = SEMI_STAT_DEFAULT;

    bool fukiGetFlg = false;
    bool suikaGetFlg = false;
    bool suikaUseFlg = false;
    bool suikaCutGetFlg = false;
    bool suikaCutUseFlg = false;
    bool shigemiOpenFlg = false;
    bool kabutoMoveFlg = false;

    rt::MovieClip* sh_mc;
    rt::MovieClip* fkds_mc;
    rt::MovieClip* sh_bad0_mc;
    rt::MovieClip* sh_semiClear_mc;
    rt::MovieClip* sh_clear_mc;
    rt::MovieClip* sh_kabutofail_mc;
    rt::MovieClip* sh_kuwafail_mc;
    rt::MovieClip* sh_clear2_mc;
    rt::MovieClip* kabuto_mc;
    rt::MovieClip* kabuto_move_mc;
    rt::MovieClip* kuwa_mc;
    rt::MovieClip* mushi_battle_mc;
    rt::MovieClip* semi_mc;
    rt::MovieClip* fuki_mc;
    rt::MovieClip* suika_mc;
    rt::MovieClip* bachan_mc;
    rt::MovieClip* cutAnime_mc;
    rt::MovieClip* chabudai_mc;
    rt::MovieClip* suikaCut_mc;
    rt::MovieClip* suikaPut_area1;
    rt::MovieClip* suikaPut_area2;
    rt::MovieClip* suikaCut_set_mc1;
    rt::MovieClip* suikaCut_set_mc2;
    rt::MovieClip* shigemi_mc;

protected:
    // From the decision on, the page arrows are gone.
    void onDecided() override;

private:
    // The insect taps: one rule for the beetle (its two clips), the stag and the fight.
    void _kabuto_mc(rt::MouseEvent& e);
    void _kuwa_mc(rt::MouseEvent& e);
    void _mushi_battle_mc(rt::MouseEvent& e);
    void tapInsect(int target);
    // The pick-ups.
    void _fuki_mc(rt::MouseEvent& e);
    void _suika_mc(rt::MouseEvent& e);
    void _suikaCut_mc(rt::MouseEvent& e);
    void _shigemi_mc(rt::MouseEvent& e);

    bool baitCanBeLaid() const;
    void layBaitOnArea1();
    void layBaitOnArea2();
    // The balloon a walk-up clip carries (child `fkds_mc` of its child `_in`), set by target.
    void setWalkBalloon(rt::MovieClip* walkClip);
};
