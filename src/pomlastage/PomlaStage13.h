#pragma once
// Stage 13, the walk to school: one walk clip carries the hero over three pages, and at fixed
// frames it asks the stage whether the way ahead is clear: the stone on the road, the paper
// over the manhole (without it he stops and waits for the second go button), the lid, the
// door the ball flies out of, and the vending machine, which must be sold out before the
// passer-by comes. Each check that fails decides a game over of its own; the end of the walk
// clears the stage. The stage counts no frames itself: every ending is reported by a clip.
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage13 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage13";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_WALK = 1;
    static constexpr int SH_STAT_KOROBI = 2;
    static constexpr int SH_STAT_KOROBI2 = 3;
    static constexpr int SH_STAT_STOP = 4;
    static constexpr int SH_STAT_FALL = 5;
    static constexpr int SH_STAT_KIND = 6;

    static constexpr int RANDSEL_STAT_CLOSED = 0;
    static constexpr int RANDSEL_STAT_OPENED = 1;

    static constexpr int TOILET_STAT_CLOSED = 0;
    static constexpr int TOILET_STAT_OPENED = 1;

    static constexpr int DOOR_STAT_CLOSED = 0;
    static constexpr int DOOR_STAT_OPENED = 1;

    static constexpr int JIHANKI_STAT_STANDBY = 0;
    static constexpr int JIHANKI_STAT_BUYABLE = 1;
    static constexpr int JIHANKI_STAT_URIKIRE = 2;

    PomlaStage13(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setRandselStat(int s);
    void setToiletStat(int s);
    void setDoorStat(int s);
    void setJihankiStat(int s);
    void moveStage(int n);

    // Call-backs of the clips.
    void checkIshi();
    void checkPaper();
    void checkManhole();
    void checkDoor();
    void checkJihanki();
    void ballHitSh();
    void hitoFallSaifu();
    void call_endSaifuFall();
    void sh_RandselFall();
    void call_endShKorobi();
    void call_endShFall();
    void call_endShKind();
    void call_endShWalk();
    // What the kind clip asks: whether the hero's coin has left his bag.
    bool isCoinGet() const { return coinGetFlg; }

    int shStat = SH_STAT_DEFAULT;
    int randselStat = RANDSEL_STAT_CLOSED;
    int toiletStat = TOILET_STAT_CLOSED;
    int doorStat = DOOR_STAT_OPENED;
    int jihankiStat = JIHANKI_STAT_STANDBY;

    int jihankiCoinCnt = 0;
    bool susumuBtnTapFlg = false;
    bool susumuBtnTapFlg2 = false;
    bool ishiGetFlg = false;
    bool coinGetFlg = false;
    bool paperGetFlg = false;
    bool paperUseFlg = false;
    rt::MovieClip* paperUseTargetMC = nullptr;
    bool manholeFutaUseFlg = true;
    bool manholeFutaGetFlg = false;
    bool canJuiceBuyFlg = false;
    bool canJuiceGetFlg = false;

    rt::MovieClip* susumu_btn = nullptr;
    rt::MovieClip* susumu_btn2 = nullptr;
    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_walk_mc = nullptr;
    rt::MovieClip* sh_stop_mc = nullptr;
    rt::MovieClip* sh_korobi_mc = nullptr;
    rt::MovieClip* sh_korobi2_mc = nullptr;
    rt::MovieClip* sh_fall_mc = nullptr;
    rt::MovieClip* sh_kind_mc = nullptr;
    rt::MovieClip* ishi_mc = nullptr;
    rt::MovieClip* toilet_mc = nullptr;
    rt::MovieClip* paperholder_mc = nullptr;
    rt::MovieClip* paper_tap = nullptr;
    rt::MovieClip* paperline_mc = nullptr;
    rt::MovieClip* manhole_mc = nullptr;
    rt::MovieClip* manhole_tap = nullptr;
    rt::MovieClip* door_mc = nullptr;
    rt::MovieClip* ball_mc = nullptr;
    rt::MovieClip* ball2_mc = nullptr;
    rt::MovieClip* jihanki_mc = nullptr;
    rt::MovieClip* jihankiBtn_tap = nullptr;
    rt::MovieClip* jihankiDoor_tap = nullptr;
    rt::MovieClip* hito_mc = nullptr;
    rt::MovieClip* hito2_mc = nullptr;
    rt::MovieClip* hito2_bad_mc = nullptr;
    rt::MovieClip* saifu_mc = nullptr;
    rt::MovieClip* kozeni_mc = nullptr;

private:
    void _susumu_btn(rt::MouseEvent& e);
    void _susumu_btn2(rt::MouseEvent& e);
    void _sh_mc(rt::MouseEvent& e);
    void _toilet_mc(rt::MouseEvent& e);
    void _ishi_mc(rt::MouseEvent& e);
    void _paper_tap(rt::MouseEvent& e);
    void _door_mc(rt::MouseEvent& e);
    void _jihankiBtn_tap(rt::MouseEvent& e);
    void _jihankiDoor_tap(rt::MouseEvent& e);
    void _manhole_tap(rt::MouseEvent& e);

    // A tap of anything but the go buttons: none while the hero walks.
    void addStillTap(rt::MovieClip& target, void (PomlaStage13::*handler)(rt::MouseEvent&));
    bool register100(const char* item);
    static std::string yenText(int coins);
};
