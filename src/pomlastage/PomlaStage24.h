#pragma once
// Stage 24, the bamboo light: a glow hides in the first of four bamboos in a row, and the hero
// saws the bamboo the player taps when it holds the glow. While he saws, the glow flees into
// the next bamboo; he notices, and walks on to it (the grove slides past him). The last bamboo
// has a valve: open when the hero notices the glow has fled into it, the glow escapes through
// it; closed, the glow is trapped, and sawing that bamboo open shows who was inside.
//
// The hero's sawing and noticing clips, the glow's moves and the opening bamboo drive the
// stage through their frame scripts; the stage itself counts only the frames of a walk.
#include <array>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage24 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage24";

    static constexpr int TAKE_NUM = 4;

    static constexpr int SH_STAT_NONE = 0;
    static constexpr int SH_STAT_START = 1;
    static constexpr int SH_STAT_KAMAE = 2;
    static constexpr int SH_STAT_ATTACK = 3;
    static constexpr int SH_STAT_KIZUKI = 4;
    static constexpr int SH_STAT_WALK = 5;
    static constexpr int SH_STAT_BAD = 6;
    static constexpr int SH_STAT_CLEAR = 7;

    static constexpr int TAKE_STAT_DEFAULT = 0;
    static constexpr int TAKE_STAT_CUT = 1;

    static constexpr int GROW_STAT_TAKE = 0;
    static constexpr int GROW_STAT_TAKE_OUT = 1;
    static constexpr int GROW_STAT_TAKE_IN = 2;
    static constexpr int GROW_STAT_EXIT = 3;
    static constexpr int GROW_STAT_TOJIKOME = 4;

    static constexpr int BARUBU_STAT_OPENED = 0;
    static constexpr int BARUBU_STAT_CLOSED = 1;

    // A walk: MOVE_CNT_MAX frames of MOVE_SPEED px each.
    static constexpr double MOVE_SPEED = 10;
    static constexpr int MOVE_CNT_MAX = 19;

    PomlaStage24(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setTakeStat(int s, int takeNo);
    void setGrowStat(int s, int takeNo);
    void setBarubuStat(int s);

    // Operations the clips call.
    void call_endShStart();
    void growNigeru();
    void cutTake();
    void call_endShAttack();
    void call_endShKizuki();
    void call_endGrowMoveToNext();
    void call_endGrowMove();
    void call_endGrowExit();
    void call_endOpenTake4();

    int shStat = SH_STAT_NONE;
    int growStat = GROW_STAT_TAKE;
    int growTakeNo = 1;
    int barubuStat = BARUBU_STAT_OPENED;
    int targetTakeNo = 1;
    bool moveFlg = false;
    int moveCnt = 0;

    // By bamboo number 1 to 4; entry 0 is unused.
    std::array<rt::MovieClip*, TAKE_NUM + 1> takeArray{};
    std::array<int, TAKE_NUM + 1> takeStatArray{};

    rt::MovieClip* take4_open_mc = nullptr;
    rt::MovieClip* sh_start_mc = nullptr;
    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* haikei1 = nullptr;
    rt::MovieClip* haikei2 = nullptr;
    rt::MovieClip* haikei3 = nullptr;
    rt::MovieClip* display_area = nullptr;
    // Bamboo 4's own children.
    rt::MovieClip* sasanoha_mc = nullptr;
    rt::MovieClip* barubuArea = nullptr;     // take4.barubu_mc, the valve's tap area
    rt::MovieClip* take4In = nullptr;        // take4._in, the picture holding the valve
    rt::MovieClip* barubuPicture = nullptr;  // take4._in.barubu_mc
    rt::MovieClip* grow_nigeru_mc = nullptr;
    rt::MovieClip* grow_tojikome_mc = nullptr;

    rt::MovieClip* growOf(int takeNo) const { return isTakeNo(takeNo) ? growArray[std::size_t(takeNo)] : nullptr; }
    rt::MovieClip* tapAreaOf(int takeNo) const { return isTakeNo(takeNo) ? tapAreaArray[std::size_t(takeNo)] : nullptr; }

private:
    // Each bamboo's glow and tap area, by bamboo number.
    std::array<rt::MovieClip*, TAKE_NUM + 1> growArray{};
    std::array<rt::MovieClip*, TAKE_NUM + 1> tapAreaArray{};

    static bool isTakeNo(int takeNo) { return takeNo >= 1 && takeNo <= TAKE_NUM; }
    void walkStep();

    void _grow_mc(int takeNo);
    void _sasanoha_mc();
    void _barubu_mc();
};
