#pragma once
// Stage 26, the three-door quiz set: the hero has to pick the door his little brother hides
// behind. Doors A and B are paper panels that he dashes through into a wrong answer. Door C
// slides open on a fake brother, who comes down before the hero when tapped; picking the fake
// is wrong too. While the fake stands there, a crack in the set's wall opens on a switch that
// brings the whole set down, the fake flees, and the real brother, behind the wall all along,
// can be picked.
//
// The dashes, door C, the fake's coming down and the collapse drive the stage through their
// frame scripts; the stage counts only the frames between a decision and its end event.
#include <array>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage26 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage26";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_DASH_A = 1;
    static constexpr int SH_STAT_BAD_A = 2;
    static constexpr int SH_STAT_DASH_B = 3;
    static constexpr int SH_STAT_BAD_B = 4;
    static constexpr int SH_STAT_NISE_YOKE = 5;

    static constexpr int SH_MOOD_STAT_DEFAULT = 0;
    static constexpr int SH_MOOD_STAT_KOMARI = 1;
    static constexpr int SH_MOOD_STAT_BAD = 2;
    static constexpr int SH_MOOD_STAT_KAGAMI = 3;
    static constexpr int SH_MOOD_STAT_BACK = 4;
    static constexpr int SH_MOOD_STAT_CLEAR = 5;

    static constexpr int NISE_STAT_NONE = 0;
    static constexpr int NISE_STAT_KAKURE = 1;
    static constexpr int NISE_STAT_FALL = 2;
    static constexpr int NISE_STAT_C = 3;
    static constexpr int NISE_STAT_BAD = 4;
    static constexpr int NISE_STAT_NIGE = 5;

    static constexpr int HIBI_STAT_CLOSED = 0;
    static constexpr int HIBI_STAT_OPENED = 1;

    static constexpr int KABE_STAT_DEFAULT = 0;
    static constexpr int KABE_STAT_BREAK_START = 1;
    static constexpr int KABE_STAT_BREAK_END = 2;

    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 36;
    static constexpr int BAD_ENSHUTSU_CNT_MAX = 36;
    static constexpr int BAD2_ENSHUTSU_CNT_MAX = 36;

    // Where the hero stands aside for the fake, from his own place.
    static constexpr double NISE_YOKE_DX = 100;
    static constexpr double NISE_YOKE_DY = -40;

    PomlaStage26(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    // A mood of -1 leaves the face as it is.
    void setShStat(int state, int mood = -1);
    void setNiseStat(int state);
    void setHibiStat(int state);
    void setKabeStat(int state);

    // Operations the clips call.
    void shDashBrakeDoor();
    void call_endShDash();
    void call_endOpenedDoorC();
    void call_endNiseFall();
    void call_kabeYure();
    void call_kabeYure2();
    void call_kabeBreak();
    void call_endKabeBreak();
    void pushBreakBtn();

    double shStdX = 0;
    double shStdY = 0;
    int shStat = SH_STAT_DEFAULT;
    int shMoodStat = SH_MOOD_STAT_DEFAULT;
    int niseStat = NISE_STAT_NONE;
    int hibiStat = HIBI_STAT_CLOSED;
    int kabeStat = KABE_STAT_DEFAULT;

    bool doorCTapFlg = false;
    bool doorCOpenedFlg = false;
    bool breakBtnPushFlg = false;
    int panelTapCnt = 0;

    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;
    bool badEnshutsuFlg = false;
    int badEnshutsuCnt = 0;
    bool bad2EnshutsuFlg = false;
    int bad2EnshutsuCnt = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_dashA_mc = nullptr;
    rt::MovieClip* sh_dashB_mc = nullptr;
    rt::MovieClip* sh_badA_mc = nullptr;
    rt::MovieClip* sh_badB_mc = nullptr;
    rt::MovieClip* doorA_mc = nullptr;
    rt::MovieClip* doorB_mc = nullptr;
    rt::MovieClip* doorC_mc = nullptr;
    rt::MovieClip* charaA_mc = nullptr;
    rt::MovieClip* charaB_mc = nullptr;
    rt::MovieClip* nise_mc = nullptr;
    rt::MovieClip* nise_fall_mc = nullptr;
    rt::MovieClip* nise_bad_mc = nullptr;
    rt::MovieClip* nise_nige_mc = nullptr;
    rt::MovieClip* kabe_mc = nullptr;
    rt::MovieClip* c_ana_mc = nullptr;
    rt::MovieClip* kabe_break_mc = nullptr;
    rt::MovieClip* yuka_mc = nullptr;
    rt::MovieClip* hibi_tap = nullptr;
    // The wall's three other tap areas and their pieces, by tag 1 to 3; entry 0 is unused.
    std::array<rt::MovieClip*, 4> hibiTapArray{};
    std::array<rt::MovieClip*, 4> kakeraArray{};
    rt::MovieClip* panel_mc = nullptr;
    rt::MovieClip* otouto_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

private:
    // The mood of the hero that the clips set: his place stays as it is.
    void setShMood(int mood) { setShStat(shStat, mood); }
    void endingStep();
    bool heroStands() const { return shStat == SH_STAT_DEFAULT || shStat == SH_STAT_NISE_YOKE; }

    void _panel_mc();
    void _doorA_mc();
    void _doorB_mc();
    void _doorC_mc();
    void _hibi_mc();
    void _hibi_tap(int key);
    void _nise_mc();
    void _nise_fall_mc();
    void _otouto_mc();
};
