#pragma once
// Stage 1, the chicken coop: the hero has to take four eggs out of a 3 × 3 grid of nests
// while hens sit on some of them. A feed case put on a spot draws every hen onto the hero;
// put on the turtle, the turtle walks off with the feed, the hens chase it and leave their
// nests for good, and the eggs under them can be taken.
//
// Where this stage differs from the others: taps fire on release; a later decision is never
// refused (each arriving hen decides its ending again); drops are refused only once the end
// event has gone out; the spots are hit by their drawn shape, the turtle by its box; the
// hens, their flying doubles and the eggs are found by their class, not by name; and the
// endings are staged by two frame counters of the stage, not by clip call-backs.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pomlastage/PomlaStageBase.h"

class CharaTori;
class CharaToriAttack;
class Tamago;

class PomlaStage1 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage1";

    static constexpr int KOYA_NUM = 9;
    static constexpr int AREA_X_NUM = 3;
    static constexpr int AREA_Y_NUM = 3;
    static constexpr int GRID_WIDTH = 101;
    static constexpr int GRID_HEIGHT = 85;
    static constexpr int AREA_RIGHT = 44;  // the grid's left edge, as the name has it
    static constexpr int AREA_TOP = 321;
    static constexpr int MAP_NONE_NO = -100;
    static constexpr int TAMAGO_NOLMA_NUM = 4;
    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 24;
    static constexpr int GAMEOVER_ENSHUTSU_CNT_MAX = 24;

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_GET_TOP = 1;
    static constexpr int SH_STAT_GET_MIDDLE = 2;
    static constexpr int SH_STAT_GET_BOTTOM = 3;
    static constexpr int SH_STAT_BAD1 = 4;
    static constexpr int SH_STAT_CLEAR = 5;
    static constexpr int SH_STAT_ESAGET = 6;
    static constexpr int SH_STAT_ESACASE = 7;
    static constexpr int SH_STAT_ESAHAND = 8;
    static constexpr int SH_STAT_BAD3 = 9;
    static constexpr int SH_STAT_TAIKI = 10;

    static constexpr int TORI_STAT_DEFAULT = 0;
    static constexpr int TORI_STAT_KOTCHI = 1;
    static constexpr int TORI_STAT_ATTACK_MOVE = 2;
    static constexpr int TORI_STAT_ATTACK = 3;
    static constexpr int TORI_STAT_EAT = 4;

    static constexpr int KAME_STAT_NONE = 0;
    static constexpr int KAME_STAT_TOUJOU = 1;
    static constexpr int KAME_STAT_DEFAULT = 2;
    static constexpr int KAME_STAT_ESACASE = 3;
    static constexpr int KAME_STAT_ESA = 4;
    static constexpr int KAME_STAT_ESA_WALK = 5;
    static constexpr int KAME_STAT_HIDE = 6;

    // Steps of a feed walk and of a flight, in pixels a frame; the distances at which they act.
    static constexpr int SH_WALK_STEP = 6;
    static constexpr int ESACASE_REACH_DIST = 80;
    static constexpr int FURIMUKI_DIST = 200;
    static constexpr int SPOT2_ATTACK_DIST = 200;
    static constexpr int SPOT2_FURIMUKI_DIST = 250;
    static constexpr int TORI_FLY_STEP = 10;
    static constexpr int TORI_EAT_DIST = 50;
    static constexpr int TORI_ARRIVE_DIST = 100;

    PomlaStage1(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    // ---- The hero.
    // An x other than SH_X_KEEP moves the reach clip to that x.
    static constexpr int SH_X_KEEP = 9999;
    void setShStat(int s, int x = SH_X_KEEP);
    void startEsaPut();
    void call_EndEsaPut();
    void call_tamagotoriCheckAttack();
    void call_tamagotoriEnd();

    // ---- The hens and the turtle.
    void setToriStat(int s, int i);
    void startFurimukiTori();
    void startAttackTori(rt::DisplayObject& clip);
    void attackKameMc(double x, double y);
    void startBadEnd();
    void setKameStat(int s);

    // ---- The nest grid. Cells are [column][row].
    struct Cell {
        int column;
        int row;
    };
    // The cell of a stage point; a point outside the grid has none.
    static std::optional<Cell> getGridAsPoint(double x, double y);
    static rt::Point cellCentre(Cell cell);
    int getTekiNo(int c, int r) const;
    int getTamagoNo(int c, int r) const;

    int shStat = SH_STAT_DEFAULT;
    int kameStat = KAME_STAT_NONE;

    std::vector<CharaTori*> tekiVector;
    std::vector<CharaToriAttack*> tekiVector2;
    std::vector<int> toriStatArray;
    std::vector<double> toriTargetXArray;
    std::vector<double> toriTargetYArray;
    std::vector<Tamago*> tamagoVector;
    std::array<std::array<int, AREA_Y_NUM>, AREA_X_NUM> tekiMap{};
    std::array<std::array<int, AREA_Y_NUM>, AREA_X_NUM> tamagoMap{};

    int tamagoNolmaCnt = 0;
    int shTargetNiwatoriNo = MAP_NONE_NO;
    bool esaUseFlg = false;
    bool esaCaseUseFlg = false;
    rt::MovieClip* esaCaseTarget = nullptr;
    bool allAttackFlg = false;
    bool kameAttackStartFlg = false;
    bool attackEndFlg = false;
    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;
    bool gameoverEnshutsuFlg = false;
    int gameoverEnshutsuCnt = 0;

    // Named children.
    rt::MovieClip* sh_mc;
    rt::MovieClip* fkds_mc;
    rt::MovieClip* sh_get_mc;
    rt::MovieClip* sh_bad1_mc;
    rt::MovieClip* sh_esaGet_mc;
    rt::MovieClip* sh_esaHand_mc;
    rt::MovieClip* sh_esaCase_mc;
    rt::MovieClip* sh_esaCase2_mc;
    rt::MovieClip* sh_bad3_mc;
    rt::MovieClip* esa_mc;
    rt::MovieClip* esaCase_mc;
    rt::MovieClip* esaCase_mc2;
    rt::MovieClip* esaSet_mc0;
    rt::MovieClip* esaSet_mc1;
    rt::MovieClip* esaSet_mc2;
    rt::MovieClip* kame_toujou_mc;
    rt::MovieClip* kame_mc;
    rt::MovieClip* kame_walk_mc;
    rt::MovieClip* tsuibami_mc;
    std::array<rt::MovieClip*, KOYA_NUM> tap{};  // tap0 to tap8

private:
    rt::MovieClip* child(const std::string& name) const;
    void gatherByClass();
    void fillMaps();
    void registTaps();

    void _koyaTap(rt::MouseEvent& event);
    void _esa_mc(rt::MouseEvent& event);
    void _esaCase_mc(rt::MouseEvent& event);
    void _esaCase_mc2(rt::MouseEvent& event);
    void _kame_toujou_mc(rt::MouseEvent& event);
    void _kame_mc(rt::MouseEvent& event);
    // The case back into the panel; false (and nothing changed) when the panel is full.
    bool registEsaCase();

    // The parts of a stage frame.
    bool stepEnshutsu();
    bool stepToriFly();
    void putTsuibami();
    void stepEsaWalk();

    void startClearEnshutsu();
    void startGameoverEnshutsu();
    void showBasket();
    bool esaCaseOnSpot(int spot) const;
    rt::MovieClip* spot(int i) const;
};
