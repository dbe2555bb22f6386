#pragma once
// Stage 28, dumplings and hot tea: the hero sits at a low table with a skewer of dumplings and a
// steaming cup. Shortly after the start he eats the dumplings and then drinks the tea, which is
// far too hot. The freezer door of the refrigerator beside him opens onto an ice maker; its ice,
// dropped into the cup before he has finished eating, cools the tea for him.
//
// The eating, drinking and ice clips drive the stage through their frame scripts; the stage
// itself counts only the wait before the eating and hands the hero from the dumplings to the tea.
#include "pomlastage/PomlaStageBase.h"

class PomlaStage28 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage28";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_DANGO = 1;
    static constexpr int SH_STAT_TEA = 2;
    static constexpr int SH_STAT_BAD = 3;
    static constexpr int SH_STAT_CLEAR = 4;

    static constexpr int REIZOUKO_DOOR1_CLOSED = 0;
    static constexpr int REIZOUKO_DOOR1_OPENED = 1;
    static constexpr int REIZOUKO_DOOR2_CLOSED = 0;
    static constexpr int REIZOUKO_DOOR2_OPENED = 1;

    static constexpr int START_TAIKI_CNT_MAX = 48;

    PomlaStage28(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int state);
    void setReizoukoDoor1(int state);
    void setReizoukoDoor2(int state);

    // Operations the clips call.
    void sh_pickDango();
    void call_endShDango();
    void sh_pickTea();
    void call_endShTea();
    void sh_kobosuTea();
    void call_endShBad();
    void call_endShClear();
    void call_endYunomiIceAnime();
    void sh_putKushi();

    int shStat = SH_STAT_DEFAULT;
    int reizoukoDoor1Stat = REIZOUKO_DOOR1_CLOSED;
    int reizoukoDoor2Stat = REIZOUKO_DOOR2_CLOSED;
    bool iceHaveFlg = false;
    bool iceUseFlg = false;
    bool yunomiIceAnimePlayingFlg = false;
    bool dangoEndFlg = false;
    // The wait counts every stage frame from the first, the intro's closing fade included.
    bool startTaikiFlg = true;
    int startTaikiCnt = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_dango_mc = nullptr;
    rt::MovieClip* sh_tea_mc = nullptr;
    rt::MovieClip* sh_bad_mc = nullptr;
    rt::MovieClip* sh_clear_mc = nullptr;
    rt::MovieClip* dango_mc = nullptr;
    rt::MovieClip* kushi_mc = nullptr;
    rt::MovieClip* yunomi_mc = nullptr;
    rt::MovieClip* yunomi_bad_mc = nullptr;
    rt::MovieClip* yuge_mc = nullptr;
    rt::MovieClip* reizouko_door1_mc = nullptr;
    rt::MovieClip* reizouko_door2_mc = nullptr;
    rt::MovieClip* seihyouki_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

private:
    void startWaitStep();
    void stopSteam();

    void _reizouko_door1_mc();
    void _reizouko_door2_mc();
    void _seihyouki_mc();
};
