#pragma once
// Stage 6, the banana-peel prank: Akira and Yuto have laid a peel on the hero's path and dug
// a pit beyond it. Before the go button the player may move the peel (spot 1, spot 2 by the
// pit, or the panel) and fill the pit with three taps; the go press decides at once from where
// the peel lies and whether the pit is filled. The taps are guarded by the go press, which
// always decides, so the guard agrees with the decision.
#include "pomlastage/PomlaStageBase.h"

class PomlaStage6 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage6";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_WALKTO_BANANA = 1;
    static constexpr int SH_STAT_KOROBU = 2;
    static constexpr int SH_STAT_WALKTO_ANA = 3;
    static constexpr int SH_STAT_OCHI = 4;
    static constexpr int SH_STAT_UKAI = 5;
    static constexpr int SH_STAT_CLEAR = 6;
    static constexpr int SH_STAT_WALKTO_BANANA_ANA = 7;
    static constexpr int SH_STAT_OCHI_BANANA = 8;
    static constexpr int SH_STAT_OCHI_BANANA2 = 9;

    static constexpr int AKIRA_STAT_DEFAULT = 0;
    static constexpr int AKIRA_STAT_SEIKOU = 1;
    static constexpr int AKIRA_STAT_SHIPPAI = 2;
    static constexpr int YUTO_STAT_DEFAULT = 0;
    static constexpr int YUTO_STAT_SEIKOU = 1;
    static constexpr int YUTO_STAT_SHIPPAI = 2;

    static constexpr int ANA_TAP_CNT_MAX = 3;

    PomlaStage6(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setAkiraStat(int s);
    void setYutoStat(int s);

    // Call-backs of the clips.
    void call_endShToujou();
    void call_endWalkToBanana();
    void call_endWalkToAna();
    void call_endWalkToBananaAna();
    void call_endBananaFly2();
    void akiraYutoFail();
    void call_endUkai();

    int shStat = SH_STAT_DEFAULT;
    int akiraStat = AKIRA_STAT_DEFAULT;
    int yutoStat = YUTO_STAT_DEFAULT;
    // The drop area the peel lies on (itemUse_area or itemUse_area2); none while in the panel.
    rt::MovieClip* bananaTarget = nullptr;
    bool bananaHaveFlg = false;
    int anaTapCnt = 0;
    bool susumuStartFlg = false;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_walktoBanana_mc = nullptr;
    rt::MovieClip* sh_korobi_mc = nullptr;
    rt::MovieClip* sh_walktoAna_mc = nullptr;
    rt::MovieClip* sh_ochi_mc = nullptr;
    rt::MovieClip* sh_ukai_mc = nullptr;
    rt::MovieClip* sh_clear_mc = nullptr;
    rt::MovieClip* sh_walktoBananaAna_mc = nullptr;
    rt::MovieClip* sh_ochi2_mc = nullptr;
    rt::MovieClip* sh_ochi3_mc = nullptr;
    rt::MovieClip* akira_mc = nullptr;
    rt::MovieClip* yuto_mc = nullptr;
    rt::MovieClip* banana_mc = nullptr;
    rt::MovieClip* banana_mc2 = nullptr;
    rt::MovieClip* banana_fly_mc = nullptr;
    rt::MovieClip* banana_fly_mc2 = nullptr;
    rt::MovieClip* ana_mc = nullptr;
    rt::MovieClip* susumu_btn = nullptr;
    rt::MovieClip* itemUse_area = nullptr;
    rt::MovieClip* itemUse_area2 = nullptr;

private:
    void _susumu_btn(rt::MouseEvent& e);
    void _banana_mc(rt::MovieClip* peel);
    void _ana_mc(rt::MouseEvent& e);

    void layPeel(rt::MovieClip* area, rt::MovieClip* peel);
    void friendsTo(int akira, int yuto);
};
