#pragma once
// Stage 11, the sumo bout: the hero on the right, a big wrestler on the left. Foods dropped on
// either raise him a level (1 to 6); the wrestler's topknot is a fifth food. The start button
// starts a pushing bout whose ending is decided at that tap from the hero's level alone: only a
// hero fed all five foods wins, any other is pushed out however fast the player taps. A
// wrestler fed all five balloons and stamps the ring twice, and the stage is lost.
//
// The gauge runs from 0 (the hero wins) to 200 (the wrestler wins); the contact point of the
// two follows it across the ring, and each one is placed from his own clip's bounds so that
// a full gauge puts the hero past the ring's right edge.
#include "pomlastage/PomlaStageBase.h"

class PomlaStage11 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage11";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_ATTACK = 1;
    static constexpr int SH_STAT_LOSE = 2;
    static constexpr int SH_STAT_WIN = 3;

    static constexpr int RIKISHI_STAT_DEFAULT = 0;
    static constexpr int RIKISHI_STAT_ATTACK = 1;
    static constexpr int RIKISHI_STAT_LOSE = 2;
    static constexpr int RIKISHI_STAT_WIN = 3;

    static constexpr int BATTLE_STAT_TAIKI = 0;
    static constexpr int BATTLE_STAT_BATTLE = 1;
    static constexpr int BATTLE_STAT_HOSEI = 2;
    static constexpr int BATTLE_STAT_SH_WIN = 3;
    static constexpr int BATTLE_STAT_RESULT = 4;

    static constexpr int SH_LV_MAX = 6;
    static constexpr int RIKISHI_LV_MAX = 6;
    // Index = level; index 0 is never used. The hero's level-6 power is lower than at level 5.
    static constexpr int SH_LV_POWER_ARRAY[] = {0, 8, 9, 10, 12, 14, 5};
    static constexpr int RIKISHI_LV_POWER_ARRAY[] = {0, 5, 10, 20, 40, 70, 100};

    static constexpr double GAUGE_POINT_MAX = 200;
    static constexpr int BATTLE_TIME_CNT_MAX = 120;
    static constexpr int WIN_MC_TAIKI_CNT_MAX = 30;
    // How far each one's own bounds reach past the contact point.
    static constexpr int CONTACT_REACH = 80;

    PomlaStage11(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setRikishiStat(int s);
    void shLvUp();
    void rikishiLvUp();
    void addGaugePoint(double points);
    void reloadGauge();

    // Call-backs of the clips.
    void call_EndShLvUpMC();
    void call_EndShLvUpMC2();
    void call_EndRikishiLvUpMC();
    void startVib();
    void endVib();
    void call_endShikoBad();
    void setResultShWin();
    void startRetsuKansei();
    void call_endShWinMC();

    void gameover() override;

    // The contact x of the two for the gauge as it stands.
    int contactX() const;
    // The hero's factor against the wrestler's push, by the hero's level.
    static double shFactor(int shLv);
    // The wrestler's push for a draw r at the hero's level, truncated as it is applied.
    static int rikishiPush(int r, int shLv);

    int shStat = SH_STAT_DEFAULT;
    int rikishiStat = RIKISHI_STAT_DEFAULT;
    int battleStat = BATTLE_STAT_TAIKI;
    int shLv = 1;
    int rikishiLv = 1;
    double gaugePoint = GAUGE_POINT_MAX / 2;
    int GAUGE_WIDTH = 0;
    int BATTLE_AREA_WIDTH = 0;
    int battleAreaLeftX = 0;
    int battleAreaRightX = 0;
    int battleTimeCnt = 0;
    int winMCTaikiCnt = 0;
    int vibCnt = 0;

    bool shLvupFlg = false;
    bool rikishiLvupFlg = false;
    bool rikishiMageFlg = true;
    bool startBtnTapFlg = false;
    bool battleMoveFlg = false;
    bool vibFlg = false;
    bool onigiriGetFlg = false;
    bool takoyakiGetFlg = false;
    bool chankoGetFlg = false;
    bool yakitoriGetFlg = false;
    bool futomakiGetFlg = false;

    rt::MovieClip* sh = nullptr;
    rt::MovieClip* rikishi = nullptr;
    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_mc2 = nullptr;
    rt::MovieClip* sh_mc3 = nullptr;
    rt::MovieClip* rikishi_mc = nullptr;
    rt::MovieClip* rikishi2_mc = nullptr;
    rt::MovieClip* sh_win_mc = nullptr;
    rt::MovieClip* rikishi_shiko_mc = nullptr;
    rt::MovieClip* butsukari_eff = nullptr;
    rt::MovieClip* gauge = nullptr;
    rt::MovieClip* battle_area = nullptr;
    rt::MovieClip* start_btn = nullptr;
    rt::MovieClip* onigiri_mc = nullptr;
    rt::MovieClip* takoyaki_mc = nullptr;
    rt::MovieClip* chanko_mc = nullptr;
    rt::MovieClip* yakitori_mc = nullptr;
    std::vector<rt::MovieClip*> retsu;

private:
    void _start_btn(rt::MouseEvent& e);
    void _rikishi_mc(rt::MouseEvent& e);

    void startBattle();
    void startShikoBAD();
    void placeFighters(int contact);
    void battleStep(int contact);
    void hoseiStep();
    void shWinStep();
    void shOut();
    bool shIsOut() const;
    int rikishiDraw() const;
    static int shDraw();
};
