#pragma once
// Stage 10, the hot-plate dinner: the hero, Akira and Yuto wait at the table with raw meat on
// an electric hot plate that is not plugged in. The father sits in front of the socket; once a
// tap has moved him aside the plug can go in. The knob (maximum, middle, minimum, maximum
// again) picks the heat, and the meat is decided in the first frame the plugged-in plate heats
// with the knob off its minimum: burnt at the maximum, done at the middle. The eat button lets
// the three eat whatever lies on the plate: done meat clears, burnt or raw meat ends the stage.
//
// The stage takes no items. Its taps have no ending guard: each target works once by its own
// flag, and the knob works every time, also while the diners eat and after the end.
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage10 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage10";

    static constexpr int TSUMAMI_STAT_MAX = 0;
    static constexpr int TSUMAMI_STAT_MIDDLE = 1;
    static constexpr int TSUMAMI_STAT_MIN = 2;

    static constexpr int NIKU_STAT_NAMA = 0;
    static constexpr int NIKU_STAT_YAKI = 1;
    static constexpr int NIKU_STAT_OK = 2;
    static constexpr int NIKU_STAT_KOGE = 3;

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_EAT1 = 1;
    static constexpr int SH_STAT_EAT2 = 2;
    static constexpr int SH_STAT_EAT3 = 3;
    static constexpr int SH_STAT_CLEAR = 4;
    static constexpr int SH_STAT_BAD = 5;
    static constexpr int AKIRA_STAT_DEFAULT = 0;
    static constexpr int AKIRA_STAT_EAT1 = 1;
    static constexpr int AKIRA_STAT_EAT2 = 2;
    static constexpr int AKIRA_STAT_EAT3 = 3;
    static constexpr int AKIRA_STAT_CLEAR = 4;
    static constexpr int AKIRA_STAT_BAD = 5;
    static constexpr int YUTO_STAT_DEFAULT = 0;
    static constexpr int YUTO_STAT_EAT1 = 1;
    static constexpr int YUTO_STAT_EAT2 = 2;
    static constexpr int YUTO_STAT_EAT3 = 3;
    static constexpr int YUTO_STAT_CLEAR = 4;
    static constexpr int YUTO_STAT_BAD = 5;

    // No grilling time: the first heating frame with the knob off its minimum decides.
    static constexpr int YAKI_CNT_MAX = 0;
    static constexpr int BAD1_ENSHUTSU_CNT = 48;
    static constexpr int BAD2_ENSHUTSU_CNT = 48;
    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 28;

    PomlaStage10(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void gameover() override;
    void clear() override;

    void setTsumamiStat(int s);
    void setNikuStat(int s);
    void setShStat(int s);
    void setAkiraStat(int s);
    void setYutoStat(int s);
    void startTaberu();

    // Call-backs of the clips.
    void call_endMoveChichi();
    void call_endTaberu();

    int tsumamiStat = TSUMAMI_STAT_MAX;
    int nikuStat = NIKU_STAT_NAMA;
    // 0 not plugged in, 1 heating, 2 decided.
    int yakiStat = 0;
    bool kogeFlg = false;
    int yakiCnt = 0;
    int shStat = SH_STAT_DEFAULT;
    int akiraStat = AKIRA_STAT_DEFAULT;
    int yutoStat = YUTO_STAT_DEFAULT;

    bool taberuBtnFlg = false;
    bool plug1TapFlg = false;
    bool plug2TapFlg = false;
    bool chichiTapFlg = false;
    bool hahaTapFlg = false;
    bool otoutoTapFlg = false;
    bool chichiEndMoveFlg = false;

    bool bad1EnshutsuFlg = false;
    int bad1EnshutsuCnt = 0;
    bool bad2EnshutsuFlg = false;
    int bad2EnshutsuCnt = 0;
    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* akira_mc = nullptr;
    rt::MovieClip* yuto_mc = nullptr;
    rt::MovieClip* hotplate_mc = nullptr;
    rt::MovieClip* tsumami_mc = nullptr;
    rt::MovieClip* fire_mc = nullptr;
    rt::MovieClip* abura_mc = nullptr;
    rt::MovieClip* chichi_mc = nullptr;
    rt::MovieClip* plug1_mc = nullptr;
    rt::MovieClip* cable1_mc = nullptr;
    rt::MovieClip* plug2_tap = nullptr;
    rt::MovieClip* cable2_mc = nullptr;
    rt::MovieClip* nikutachi_mc = nullptr;
    rt::MovieClip* haha_mc = nullptr;
    rt::MovieClip* otouto_mc = nullptr;
    rt::MovieClip* clock_mc = nullptr;
    rt::MovieClip* taberu_btn = nullptr;
    rt::MovieClip* gohan2_mc = nullptr;
    rt::MovieClip* gameover_mc = nullptr;
    rt::MovieClip* display_area = nullptr;
    // The knocking at the toilet door, inside gameover_mc.
    rt::MovieClip* knock_mc = nullptr;

    // The sizzling plate inside hotplate_mc: a new instance at each of the plate's labels.
    rt::MovieClip* plateIn() const;

private:
    void _tsumami_mc(rt::MouseEvent& e);
    void _chichi_mc(rt::MouseEvent& e);
    void _plug1_mc(rt::MouseEvent& e);
    void _plug2_tap(rt::MouseEvent& e);
    void _haha_mc(rt::MouseEvent& e);
    void _otouto_mc(rt::MouseEvent& e);
    void _taberu_btn(rt::MouseEvent& e);

    void playBad1Enshutsu();
    void playBad2Enshutsu();
    void playClearEnshutsu();
    void heat();
    void stopGrillLoops();
    void dinersTo(int s);
    void setDinerStat(rt::MovieClip* diner, int s);
};
