#pragma once
// Stage 15, the footrace: the hero and three faster rivals, Akira, Takeo and Matsuo, run down a
// track that scrolls under the hero once he reaches the marker line. Rivals who run ahead are
// held at their lines near the bottom of the screen, where they gain no ground, so the hero
// gains places only by the taps on them: Akira changes lane (and on lane 2 stops a long while
// for the candy), Takeo falls and is slower for good after each fall, Matsuo falls for five
// seconds and then sprints. A tap on the running hero makes him fall, which loses at once.
// The hero's place at 3500 px decides the ending; a result panel shows the first three under
// the white fade.
//
// The stage takes no items. Only the hero's tap waits for the decision; the others act on.
// After the hero's fall the stage steps itself as well, so that the rivals run off the screen
// while the game-over popup opens.
#include <vector>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage15 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage15";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_RUN = 1;
    static constexpr int SH_STAT_KOROBU = 2;
    static constexpr int AKIRA_STAT_DEFAULT = 0;
    static constexpr int AKIRA_STAT_RUN = 1;
    static constexpr int AKIRA_STAT_YOKERU = 2;
    static constexpr int AKIRA_STAT_AME = 3;
    static constexpr int TAKEO_STAT_DEFAULT = 0;
    static constexpr int TAKEO_STAT_RUN = 1;
    static constexpr int TAKEO_STAT_RUN2 = 2;
    static constexpr int TAKEO_STAT_KOROBI = 3;
    static constexpr int MATSUO_STAT_DEFAULT = 0;
    static constexpr int MATSUO_STAT_RUN = 1;
    static constexpr int MATSUO_STAT_RUN2 = 2;
    static constexpr int MATSUO_STAT_KOROBI = 3;
    static constexpr int GOALTAPE_STAT_DEFAULT = 0;
    static constexpr int GOALTAPE_STAT_CUT = 1;

    static constexpr double SH_BASE_SPEED = 6;
    static constexpr double AKIRA_FIRST_SPEED = 10;
    static constexpr double TAKEO_FIRST_SPEED = 10;
    static constexpr double MATSUO_FIRST_SPEED = 9;
    static constexpr int RUN_KYORI_CNT_MAX = 3500;

    static constexpr int CHARA_NO_SH = 0;
    static constexpr int CHARA_NO_AKIRA = 1;
    static constexpr int CHARA_NO_TAKEO = 2;
    static constexpr int CHARA_NO_MATSUO = 3;
    static constexpr int CHARA_NUM = 4;

    static constexpr int AME_LANE = 2;
    static constexpr int AME_ATARI_HEIGHT = 50;
    static constexpr int END_ENSHUTSU_CNT_MAX = 36;
    // Akira's candy: the card he finds when he picks it up.
    static constexpr int CARD_AME = 4;

    PomlaStage15(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    void _remove() override;
    bool useItem(int itemNo, int x, int y) override;

    void shKorobu();
    void setGoalTapeStat(int s);

    // Call-backs of the clips.
    void akiraGetAme();
    void call_EndGoalTapeCut();

    int shStat = SH_STAT_DEFAULT;
    int akiraStat = AKIRA_STAT_DEFAULT;
    int takeoStat = TAKEO_STAT_DEFAULT;
    int matsuoStat = MATSUO_STAT_DEFAULT;
    int goalTapeStat = GOALTAPE_STAT_DEFAULT;
    int akiraStatCnt = 0;
    int takeoStatCnt = 0;
    int matsuoStatCnt = 0;

    double shSpeed = SH_BASE_SPEED;
    double akiraSpeed = AKIRA_FIRST_SPEED;
    double takeoSpeed = TAKEO_FIRST_SPEED;
    double matsuoSpeed = MATSUO_FIRST_SPEED;
    int shRunKyoriCnt = 0;
    int akiraRunKyoriCnt = 0;
    int takeoRunKyoriCnt = 0;
    int matsuoRunKyoriCnt = 0;

    std::vector<bool> goalFlgArray = std::vector<bool>(CHARA_NUM, false);
    std::vector<int> goalJunbanArray;

    int laneStdX0 = 0;
    int laneStdX1 = 0;
    int laneStdX2 = 0;
    int laneStdX3 = 0;
    int akiraLaneNo = 1;
    int akiraPrevLaneNo = 1;
    int akiraNextLaneNo = 2;
    bool ameGetFlg = false;

    int stdLineY = 0;
    int haikeiStdPosY = 0;
    bool scrollFlg = false;
    double scrollSpeed = 0;

    bool runStartFlg = false;
    bool goalTapeDepthSwapFlg = false;
    int endEnshutsuCnt = 0;
    // 0 racing, 1 the result staging, 2 done.
    int endEnshutsuStat = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* akira_mc = nullptr;
    rt::MovieClip* takeo_mc = nullptr;
    rt::MovieClip* matsuo_mc = nullptr;
    rt::MovieClip* start_btn = nullptr;
    rt::MovieClip* startman_mc = nullptr;
    rt::MovieClip* haikei = nullptr;
    rt::MovieClip* startLine_mc = nullptr;
    rt::MovieClip* goalLine_mc = nullptr;
    rt::MovieClip* goalTape_mc = nullptr;
    rt::MovieClip* ame_mc = nullptr;
    rt::MovieClip* gameover_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

    std::vector<rt::MovieClip*> scrollMCArray;
    std::vector<rt::DisplayObject*> sortYArray;

    // The lane's x, lanes 0 to 3.
    int laneX(int lane) const;

private:
    void setShStat(int s);
    void setAkiraStat(int s);
    void setTakeoStat(int s);
    void setMatsuoStat(int s);

    void _start_btn();
    void _sh_mc();
    void _akira_mc();
    void _takeo_mc();
    void _matsuo_mc();

    void raceFrame();
    void playEndEnshutsu();
    // The step of each runner this frame by his state, positions as they stand.
    double akiraStep();
    double takeoStep();
    double matsuoStep();
    void scroll(double steps[CHARA_NUM]);
    void holdRivalsAtTheirLines(double steps[CHARA_NUM]);
    void finish();
    void finishHero();
    void finishRival(int charaNo);
    // The rivals still running, largest distance first, by pairwise exchange.
    std::vector<int> rankRunningRivals() const;
    void cutGoalTapeAt(rt::MovieClip* runner);

    rt::MovieClip* runner(int charaNo) const;
    int& kyoriOf(int charaNo);
    double* rivalSpeed(int charaNo);
};
