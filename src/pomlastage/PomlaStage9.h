#pragma once
// Stage 9, rain and umbrellas: the hero stands outdoors under a gathering rain cloud. The
// green umbrella keeps the rain off him; the limp yellow one does not, but it alone keeps off
// the splash of the car that drives through the puddle after the rain. The player drops the
// umbrellas on him and takes a held one back by tapping it.
//
// The rain cloud's own timeline is the stage's clock: its frame scripts start and end the
// rain check, the puddle and the rainbow; the rainbow's frames start the hero's pose and the
// car, the car's frame starts the splash, and the splash's frame starts the clear's staging.
// Between those the stage counts its own frames only for the car's short delay and the three
// stagings.
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage9 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage9";

    // The hero; every state holds sh_mc at its own label.
    static constexpr int SH_STAT_DEFAULT = 1;
    static constexpr int SH_STAT_BAD1 = 2;
    static constexpr int SH_STAT_YELLOW = 3;
    static constexpr int SH_STAT_GREEN = 4;
    static constexpr int SH_STAT_YELLOW_GREEN = 5;
    static constexpr int SH_STAT_CLEAR = 7;
    static constexpr int SH_STAT_BAD2 = 8;
    static constexpr int SH_STAT_CLEAR2 = 9;
    static constexpr int SH_STAT_POMLA = 10;
    static constexpr int SH_STAT_COMPLETE = 11;

    // Endings: soaked by the rain (0), splashed by the car (1); index 2 is never decided.
    static constexpr int GAMEOVER_NUM_STAGE9 = 3;
    static constexpr int CLEAR_NUM_STAGE9 = 1;
    // Cards: 0 soaked, 1 the dodge, 2 the yellow umbrella given, 3 splashed.
    static constexpr int CARD_YELLOW_GIVEN = 2;

    static constexpr const char* ITEM_KASAGREEN = "KASAGREEN";
    static constexpr const char* ITEM_KASAYELLOW = "KASAYELLOW";

    static constexpr int BAD1_CNT_MAX = 36;
    static constexpr int BAD2_CNT_MAX = 48;
    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 48;
    static constexpr int CAR_TOUJOU_CNT_MAX = 2;

    PomlaStage9(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    // The clear is heard as well, after its event.
    void clear() override;

    void setShStat(int s);

    // Operations the clips call.
    void startCheckAmeGameover();
    void startMizutamari();
    void endCheckAmeGameover();
    void call_endKumo();
    void startShClearPause();
    void toujouCar();
    void mizuhane();
    void startMizuGameover();

    void startCar();

    int shStat = SH_STAT_DEFAULT;
    bool kasaGreenGetFlg = false;
    bool kasaYellowGetFlg = false;
    bool kasaGreenUseFlg = false;
    bool kasaYellowUseFlg = false;
    // Where the held yellow umbrella's limp animation stands, kept while he does not hold it.
    int kasaYellowFrame = 1;
    bool checkGameoverFlg = false;
    bool bad1Flg = false;
    int bad1Cnt = 0;
    bool bad2Flg = false;
    int bad2Cnt = 0;
    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;
    bool carToujouFlg = false;
    int carToujouCnt = 0;
    bool carStartFlg = false;

    // The named instances.
    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* kasaGreen_mc = nullptr;
    rt::MovieClip* kasaYellow_mc = nullptr;
    rt::MovieClip* kasaRed_mc = nullptr;
    rt::MovieClip* kumo_mc = nullptr;
    rt::MovieClip* mizutamari_mc = nullptr;
    rt::MovieClip* car_mc = nullptr;
    rt::MovieClip* mizutamari_shibuki_mc = nullptr;
    rt::MovieClip* rainbow_mc = nullptr;
    rt::MovieClip* greenKasa_fall_mc = nullptr;
    rt::MovieClip* kasaYellow_fall_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

    // The umbrellas the hero holds at his current label (null where that label has none).
    rt::MovieClip* heldGreen() const;
    rt::MovieClip* heldYellow() const;

private:
    static const char* shLabel(int s);
    bool holdsYellowClip() const { return shStat == SH_STAT_YELLOW || shStat == SH_STAT_YELLOW_GREEN; }
    void checkAme();

    void giveGreen();
    bool giveYellow();
    // Unlike the common pick-up, the umbrella leaves the street whatever the panel answers.
    void takeUmbrella(rt::MovieClip* clip, bool& getFlg, const char* itemName);
    void holdYellowFromMemory();
    void registerHeldGreen();
    void registerHeldYellow();

    void _kasaGreen_mc(rt::MouseEvent& e);
    void _kasaYellow_mc(rt::MouseEvent& e);
    void _heldGreen(rt::MouseEvent& e);
    void _heldYellow(rt::MouseEvent& e);
};
