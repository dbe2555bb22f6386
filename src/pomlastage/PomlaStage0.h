#pragma once
// Stage 0, the school assembly: the hero dozes through the principal's speech on a sleep
// clock. Wake taps buy him time; four taps on the wig bare the principal's head, whose glare
// after the bow wakes him for good (the clear). Snoring at the clock's last quarter brings the
// vice principal (bad 0); the students' switch dropped on the dozing hero launches the
// principal (bad 1). The decisions report no cards: every card comes with an event of the play.
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage0 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage0";

    static constexpr int SHSTAT_SLEEP1 = 2;
    static constexpr int SHSTAT_SLEEP2 = 3;
    static constexpr int SHSTAT_SLEEP3 = 4;
    static constexpr int SHSTAT_SLEEP4 = 5;
    static constexpr int SHSTAT_WAKEUP1 = 6;
    static constexpr int SHSTAT_WAKEUP2 = 7;
    static constexpr int SHSTAT_BAD = 8;
    static constexpr int SHSTAT_MABUSHII = 9;
    static constexpr int SHSTAT_CLEAR = 10;
    static constexpr int SHSTAT_SWITCH = 11;
    static constexpr int SHSTAT_TSURESARI = 12;

    static constexpr int KOUCHO_STAT_SPEECH1 = 1;
    static constexpr int KOUCHO_STAT_SPEECH2 = 2;
    static constexpr int KOUCHO_STAT_SPEECH3 = 3;
    static constexpr int KOUCHO_STAT_SPEECH4 = 4;
    static constexpr int KOUCHO_STAT_SPEECH5 = 5;
    static constexpr int KOUCHO_STAT_OJIGI = 6;
    static constexpr int KOUCHO_STAT_TAIJOU = 7;
    static constexpr int KOUCHO_STAT_ROCKET = 8;

    static constexpr int KYOUTO_STAT_NONE = 0;
    static constexpr int KYOUTO_STAT_DASH = 1;
    static constexpr int KYOUTO_STAT_HIKIZURI = 3;

    static constexpr int SH_SLEEP_CNT_MAX = 384;
    static constexpr int SH_TAP_CNT_MAX = 4;
    static constexpr int ZURA_TAP_CNT_MAX = 4;
    static constexpr int KOUCHO_OJIGI_TIME_CNT_MAX = 72;  // Main::DEFALT_FPS * 3

    PomlaStage0(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setKouchoStat(int s);
    void setKyoutoStat(int s);

    // Call-backs of the clips.
    void startRay();
    void startShMabusii();
    void startKouchoTaijou();
    void startShClear();
    void call_endTaijou();
    void startKyoutoDash();
    void startShObie();
    void startFallKatsura();
    void startMikiwame();
    void startTsuresari();
    void call_TsuresariEnd();

    int shStat = 0;
    int kouchoStat = 0;
    int kyoutoStat = KYOUTO_STAT_NONE;
    int shSleepCnt = 0;
    int shTapCnt = 0;
    bool shWakeFlg = false;
    int shWakeCnt = 0;
    int shWakeCntMax = 72;
    bool shWakeFlg2 = false;
    int zuraTapCnt = 0;
    int kouchoOjigiTimeCnt = 0;
    bool seitoTapFlg = false;
    bool switchGetFlg = false;
    bool switchUseFlg = false;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* ibiki_mc = nullptr;
    rt::MovieClip* seito_mc = nullptr;
    rt::MovieClip* switch_mc = nullptr;
    rt::MovieClip* switch_mc2 = nullptr;
    rt::MovieClip* koucho_mc = nullptr;
    rt::MovieClip* zura_mc = nullptr;
    rt::MovieClip* katsura_mc = nullptr;
    rt::MovieClip* katsura_mc2 = nullptr;
    rt::MovieClip* koucho_ojigi = nullptr;
    rt::MovieClip* ray_eff = nullptr;
    rt::MovieClip* koucho_clear_mc = nullptr;
    rt::MovieClip* koucho_rocket_mc = nullptr;
    rt::MovieClip* koucho_rocket_in = nullptr;  // the `_in` of koucho_rocket_mc
    rt::MovieClip* sensei_mc = nullptr;
    rt::MovieClip* tsuresari_mc = nullptr;

private:
    void _sh_mc(rt::MouseEvent& e);
    void _zura_mc(rt::MouseEvent& e);
    void _seito_mc(rt::MouseEvent& e);
    void _switch_mc(rt::MouseEvent& e);

    void stepWake();
    void stepSleepClock();
    void stepSpeech5();
    bool isDozing() const;   // SLEEP1 to SLEEP3: the states a wake tap or the switch acts on
    bool isSpeaking() const; // SPEECH1 to SPEECH5
};
