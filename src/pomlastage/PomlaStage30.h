#pragma once
// The bonus run: after a title logo and an entry, the hero hangs under a parachute at a fixed
// height while the obstacles laid out in `teki_setting` rise from below the screen; the hold
// control's left and right steer him. Touching an obstacle crashes the run. An obstacle that
// passes above him scores 1, 5 or 10, more the closer it passed; one that grazed him on its
// way (touched the graze box, not the hit box) adds a bonus, with sparkles and graze sounds.
// When every obstacle has risen out of the screen he flies to the landing, and the result
// shows the score and the high score before the run reports its clear. It runs at STAGE_FPS.
//
// Frame order: the effects, the background, then the state; the obstacles are stepped, hit
// and scored inside the game frame in layout order (topmost first), and a crash ends the
// frame at once. The hold control's calls come after the stage's own frame.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "display/BitmapData.h"
#include "pomlastage/PomlaStageBase.h"

class Teki;
class KiraEffect;
class PointEffect;
class BonusEffect;

class PomlaStage30 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage30";

    static constexpr int STAGE_FPS = 30;
    static constexpr int STAGE_CNT_TITLE = 72;
    static constexpr int STAGE_CNT_ENTER = 168;
    static constexpr int STAGE_CNT_GAMEOVER = 48;
    static constexpr int SH_STD_POSX = 320;
    static constexpr int SH_STD_POSY = 390;
    static constexpr int SCROLL_SPEED = -3;
    static constexpr int SH_MOVE_SPEED = 4;
    static constexpr int SH_ATARI_WIDTH = 22;
    static constexpr int SH_ATARI_HEIGHT = 22;
    static constexpr int SH_BEST_WIDTH = 45;
    static constexpr int SH_BEST_HEIGHT = 45;
    static constexpr int SH_END_POSX = 320;
    static constexpr int SH_END_POSY = 645;
    static constexpr std::array<int, 3> POINT_ARRAY = {1, 5, 10};
    static constexpr std::array<int, 3> POINT_KYORIX_ARRAY = {320, 160, 0};
    static constexpr int BONUS_BASE_POINT = 15;
    static constexpr int KIRA_EFFECT_NUM = 30;
    static constexpr int POINT_EFFECT_NUM = 10;
    static constexpr int BONUS_EFFECT_NUM = 10;
    static constexpr int KASURI_SE_CNT_MIN = 1;
    static constexpr int KASURI_SE_CNT_MAX = 5;
    static constexpr int HAIKEI_SCROLL_SPEED = -20;
    static constexpr int CHUKAN_ACTION_Y = 550;
    // The (entering) hero's height past which the gate shows up.
    static constexpr int TITLE2_DISP_Y = 370;
    // Game frames after which the background slows, by this factor a frame, down to -1.
    static constexpr int SCROLL_SLOW_CNT = 2500;
    static constexpr double SCROLL_SLOW_RATE = 0.97;
    static constexpr double PARA_ALPHA_STEP = 0.07;

    static constexpr int STAGE_STAT_INIT = 0;
    static constexpr int STAGE_STAT_TITLE = 1;
    static constexpr int STAGE_STAT_ENTER = 2;
    static constexpr int STAGE_STAT_GAMETAIKI = 3;
    static constexpr int STAGE_STAT_GAMETAIKI2 = 4;
    static constexpr int STAGE_STAT_GAME = 5;
    static constexpr int STAGE_STAT_GAMEOVER = 6;
    static constexpr int STAGE_STAT_GAMECLEAR = 7;
    static constexpr int STAGE_STAT_END = 8;

    static constexpr int TEKI_POMLA_STAT_NONE = 0;
    static constexpr int TEKI_POMLA_STAT_POMLAZUMI = 1;
    static constexpr int TEKI_POMLA_STAT_DISPPOINT = 2;
    static constexpr int KYORI_NONE = -9999;

    // The END counts: seconds of the 24-frame rate, counted at the run's rate.
    static constexpr int END_CNT_SHUGOU1 = 36;
    static constexpr int END_CNT_SHUGOU2 = 48;
    static constexpr int END_CNT_SHUGOU3 = 60;
    static constexpr int END_CNT_THANKYOU = 72;
    static constexpr int END_CNT_SCORE = 120;
    static constexpr int END_CNT_TO_HISCORE = 132;
    static constexpr int END_CNT_HIDE_HISCORE = 144;
    static constexpr int END_CNT_HISCORE_CLEAR = 168;

    PomlaStage30(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    void _remove() override;
    bool useItem(int itemNo, int x, int y) override;
    void ctrl_left() override;
    void ctrl_right() override;
    int stageFps() const override { return STAGE_FPS; }

    // The gate's frame 29.
    void startGame();
    void gameclear();
    void gameTaiki();
    void startGameTaiki2();
    // The first inactive member of a pool started at (x, y); false when the pool is full (a
    // point kind outside 0..2 is refused too).
    bool setKiraEffect(int x, int y, int heroStep);
    bool setPointEffect(int kind, int x, int y);
    bool setBonusEffect(int points, int x, int y);

    int stageStat = STAGE_STAT_INIT;
    int stageCnt = 0;
    int gameCnt = 0;

    int stageTop = -100;
    int stageBottom = 1220;
    int stageLeft = 0;
    int stageRight = 640;
    int shPrePosX = 0;

    std::vector<Teki*> tekiVector;
    std::vector<int> tekiSettingVector;
    std::vector<bool> tekiKasuriVector;
    std::vector<std::optional<rt::Point>> tekiPrePosVector;
    std::vector<int> tekiPomlaStatVector;
    std::vector<int> tekiPomlaKyoriVector;
    std::vector<int> tekiKasuriSpeedVector;
    std::vector<int> shKasuriSpeedVector;
    int tekiShutsugenCnt = 0;

    std::vector<std::shared_ptr<KiraEffect>> kiraEffectVector;
    std::vector<std::shared_ptr<PointEffect>> pointEffectVector;
    std::vector<std::shared_ptr<BonusEffect>> bonusEffectVector;
    std::shared_ptr<rt::BitmapData> kiraEffBD;
    std::vector<std::shared_ptr<rt::BitmapData>> pointBitmapArray;
    int kasuriSeCnt = KASURI_SE_CNT_MIN;

    int haikeiStdPosY = 0;
    bool scrollFlg = false;
    double scrollSpeed = 0;
    bool chukanFlg = false;
    bool stageTitle2Flg = false;

    rt::MovieClip* sh = nullptr;
    rt::MovieClip* atari_mark = nullptr;
    rt::MovieClip* para_mc = nullptr;
    rt::MovieClip* sh_gameover = nullptr;
    rt::MovieClip* sh_clear = nullptr;
    rt::MovieClip* haikei = nullptr;
    rt::MovieClip* stageTitle_mc = nullptr;
    rt::MovieClip* stageTitle_mc2 = nullptr;
    rt::MovieClip* teki_setting = nullptr;
    rt::MovieClip* tap_area = nullptr;  // null once a tap has taken it off the stage
    std::array<rt::MovieClip*, 3> shugouArray{};
    rt::MovieClip* thankyou_logo = nullptr;
    rt::MovieClip* score_board = nullptr;
    rt::MovieClip* hiscore_board = nullptr;
    rt::MovieClip* toHiscore_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

private:
    struct Boxes {
        double hx, hy;
        int hitTop, hitBottom, hitLeft, hitRight;
        int grazeTop, grazeBottom, grazeLeft, grazeRight;
        std::array<rt::Point, 5> hitPoints;
        std::array<rt::Point, 8> grazePoints;
    };

    // The obstacles of `teki_setting`; a child of the obstacles' package that is none of its
    // kinds refuses the build (left in, it would stand on the screen as a picture that
    // neither rises nor hits).
    void collectTeki();
    void makeEffects();
    void makePointBitmaps();

    void effectStep(rt::Event& e);
    void scrollStep();
    void initStep();
    void titleStep();
    void enterStep();
    void gameStep(rt::Event& e);
    void gameoverStep(rt::Event& e);
    void gameclearStep();
    void endStep();

    void spawnStep();
    Boxes boxes() const;
    // One obstacle's turn in the game frame; false when it crashed the hero.
    bool tekiStep(std::size_t i, const Boxes& b, rt::Event& e);
    void graze(std::size_t i, const rt::Point& at);
    void pass(std::size_t i, const rt::Rectangle& bounds, const Boxes& b);
    void dispPoint(std::size_t i, const rt::Rectangle& bounds);
    void crash(const Boxes& b);
    void toGameClear();
    static bool hitsPicture(const Teki& teki, const rt::Point& p);

    void _tap_area();
    void setStageFrameRate(int fps);
};
