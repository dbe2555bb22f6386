#pragma once
// Stage 21, the cats and the grilled fish: the hero grills a fish on a small charcoal grill in
// the garden, and six cats lie hidden around it. Once his opening has played a grilling clock
// runs: on a fixed schedule that quickens towards the end the cats set out for the fish, each
// announced by a meow, and a tap on a cat that walks to the fish sends it home. At 30 seconds
// the fish is grilled and a mouse peeps out; a tap on it sends it running, the cats chase it
// instead of the fish, and the hero gets to eat (the clear). A cat that reaches the fish
// carries it off, and a fish left on the grill until 60 seconds burns (the game overs).
//
// The stage counts its own frames for the clock, the walks and the stagings; its clips only
// play the opening and the meal. It takes no items.
#include <array>
#include <vector>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage21 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage21";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_START = 1;
    static constexpr int SH_STAT_KIZUKI = 2;  // he notices a cat at the fish
    static constexpr int SH_STAT_BAD1 = 3;    // the cat runs off with it
    static constexpr int SH_STAT_BAD2 = 4;    // the fish has burnt
    static constexpr int SH_STAT_CLEAR = 5;

    static constexpr int SAKANA_STAT_DEFAULT = 0;  // on the grill
    static constexpr int SAKANA_STAT_GET = 1;      // taken by a cat
    static constexpr int SAKANA_YAKE_STAT_DEFAULT = 0;  // raw
    static constexpr int SAKANA_YAKE_STAT_YAKE = 1;     // grilled
    static constexpr int SAKANA_YAKE_STAT_KOGE = 2;     // burnt

    static constexpr int CAT_STAT_NONE = 0;        // hidden at home
    static constexpr int CAT_STAT_TOUJOU = 1;      // shown and still
    static constexpr int CAT_STAT_ATTACK = 2;      // walking to the fish
    static constexpr int CAT_STAT_NIGERU = 3;      // walking home
    static constexpr int CAT_STAT_GET = 4;         // holding the fish at the grill
    static constexpr int CAT_STAT_GET_NIGERU = 5;  // carrying the fish home
    static constexpr int CAT_STAT_MOUSE = 6;       // chasing the mouse

    static constexpr int MOUSE_STAT_NONE = 0;
    static constexpr int MOUSE_STAT_TOUJOU = 1;  // waiting, tappable
    static constexpr int MOUSE_STAT_NIGERU = 2;  // running to its target

    static constexpr int CAT_NUM = 6;
    static constexpr double CAT_SPEED = 10;
    static constexpr double MOUSE_SPEED = 15;
    static constexpr double CAT_ATARI_REDIUS = 10;
    static constexpr double MOUSE_ATARI_REDIUS = 15;
    static constexpr int SAKANA_GET_CNT_MAX = 12;
    static constexpr int TIME_CNT_MOUSE = 720;
    static constexpr int TIME_CNT_KOGE = 1440;
    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 24;
    static constexpr int BAD_ENSHUTSU_CNT_MAX = 36;
    // The cats set out after the mouse once it is this close to its target.
    static constexpr double OIKAKE_START_KYORI = 450;

    // One entry of the attack schedule: the clock's frame and the cat it sends.
    struct AttackTiming {
        int time;
        int catNo;
    };
    static constexpr int ATTACK_TIMING_NUM = 56;
    static const std::array<AttackTiming, ATTACK_TIMING_NUM> attackTimingArray;

    PomlaStage21(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    // Operations the clips call.
    void call_endShStart();
    void shGetSakana();
    void call_endShClear();

    void call_endMouseNigeru();
    void startCatsOikake();
    void playCatSE();
    // The 45-degree sector (0 up, then clockwise to 7 up-left) in which the point lies as seen
    // from the clip.
    static int get8Direction(const rt::DisplayObject& clip, double x, double y);

    void setShStat(int s);
    void setCatStat(int index, int s);
    void setMouseStat(int s);
    void setSakanaStat(int s, int yake);

    int shStat = SH_STAT_DEFAULT;
    int sakanaStat = SAKANA_STAT_DEFAULT;
    int sakanaYakeStat = SAKANA_YAKE_STAT_DEFAULT;
    std::vector<int> catStatArray;
    int mouseStat = MOUSE_STAT_NONE;

    std::vector<double> catStdXArray;
    std::vector<double> catStdYArray;
    int catTargetX = 0;
    int catTargetY = 0;
    int mouseTargetX = 0;
    int mouseTargetY = 0;

    int timeCnt = 0;
    bool timeCntStartFlg = false;
    bool timeCntStopFlg = false;
    int sakanaGetCatNo = -1;
    int sakanaGetCnt = 0;
    bool catPauseFlg = false;
    bool catsOikakeFlg = false;
    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;
    bool badEnshutsuFlg = false;
    int badEnshutsuCnt = 0;
    int catSENo = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_start_mc = nullptr;
    rt::MovieClip* sh_clear_mc = nullptr;
    rt::MovieClip* shichirin_mc = nullptr;
    rt::MovieClip* sakana_mc = nullptr;  // the fish on the grill
    rt::MovieClip* kemuri_eff = nullptr;
    rt::MovieClip* mouse_mc = nullptr;
    rt::MovieClip* mouseTarget_mc = nullptr;
    rt::MovieClip* display_area = nullptr;
    std::vector<rt::MovieClip*> catArray;
    std::vector<rt::DisplayObject*> sortYArray;

private:
    void _cat_mc(int index);
    void _mouse_mc();

    void moveCats();
    // One cat's frame by its state.
    void moveCat(int index);
    void clearEnshutsuStep();
    bool badEnshutsuStep();
    void timeCntStep();
    void burn();
    void scanAttackTiming();
    void moveMouse();

    struct Move {
        bool arrived;
        double distance;  // measured before the step
    };
    // A step of `speed` toward the point, or arrival within `radius` (no step then).
    static Move moveTo(rt::DisplayObject& mover, double targetX, double targetY, double speed, double radius);

    // The cat's direction frame and its walking clip at the label it shows.
    rt::MovieClip* catDirection(int index) const;
    void showCatWalking(int index, const char* frameLabel, double x, double y);
    bool validCat(int index) const { return index >= 0 && index < CAT_NUM; }
};
