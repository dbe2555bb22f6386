#pragma once
// Stage 2, the goldfish stall: one paper scoop, and every use of it ends the stage. In the
// hands of the hero, Yuto or Akira the try goes wrong (bad 0 to 2); the little brother, who
// comes over while the hero holds the cotton candy, scoops the big goldfish (the clear). The
// candy goes from the stall to the panel, to a boy by a drop, and back by a tap on him.
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage2 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage2";

    static constexpr int SH_STAT_DEFAULT = 1;
    static constexpr int SH_STAT_ACTION = 2;
    static constexpr int SH_STAT_WATAAME = 3;
    static constexpr int SH_STAT_LAUGH_LEFT = 5;
    static constexpr int SH_STAT_IDOU = 6;
    static constexpr int SH_STAT_HIGAI = 7;
    static constexpr int SH_STAT_HIGAI_WATAAME = 8;
    static constexpr int SH_STAT_ODOROKI = 9;

    static constexpr int YUTO_STAT_DEFAULT = 1;
    static constexpr int YUTO_STAT_ACTION = 2;
    static constexpr int YUTO_STAT_WATAAME = 3;
    static constexpr int YUTO_STAT_LAUGH = 4;
    static constexpr int YUTO_STAT_HIGAI = 5;
    static constexpr int YUTO_STAT_HIGAI_WATAAME = 6;
    static constexpr int YUTO_STAT_ODOROKI = 7;
    static constexpr int YUTO_STAT_LOOK = 8;

    static constexpr int AKIRA_STAT_DEFAULT = 1;
    static constexpr int AKIRA_STAT_ACTION = 2;
    static constexpr int AKIRA_STAT_WATAAME = 3;
    static constexpr int AKIRA_STAT_LAUGH = 4;
    static constexpr int AKIRA_STAT_ODOROKI = 5;
    static constexpr int AKIRA_STAT_LOOK = 6;

    static constexpr int OTOUTO_STAT_NONE = 0;
    static constexpr int OTOUTO_STAT_TOUJOU = 1;
    static constexpr int OTOUTO_STAT_TAIJOU = 2;
    static constexpr int OTOUTO_STAT_TAIKI = 3;
    static constexpr int OTOUTO_STAT_ACTION = 4;

    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 48;

    PomlaStage2(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setYutoStat(int s);
    void setAkiraStat(int s);
    void setOtoutoStat(int s);

    // Call-backs of the clips.
    void call_OtoutoToujouEnd();
    void startLaughToSh();
    void startLaughToYuto();
    void startHigai();
    void startOdoroki();
    void startClearMovie();

    int shStat = 0;
    int yutoStat = 0;
    int akiraStat = 0;
    int otoutoStat = OTOUTO_STAT_NONE;
    bool poiGetFlg = false;
    bool poiUseFlg = false;
    bool wataameGetFlg = false;
    bool wataameUseFlg = false;
    rt::MovieClip* wataameUsedInstance = nullptr;
    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_action_mc = nullptr;
    rt::MovieClip* sh_idou_mc = nullptr;
    rt::MovieClip* yuto_mc = nullptr;
    rt::MovieClip* yuto_action_mc = nullptr;
    rt::MovieClip* akira_mc = nullptr;
    rt::MovieClip* akira_action_mc = nullptr;
    rt::MovieClip* otouto_toujou_mc = nullptr;
    rt::MovieClip* otouto_taiki_mc = nullptr;
    rt::MovieClip* otouto_taijou_mc = nullptr;
    rt::MovieClip* otouto_action_mc = nullptr;
    rt::MovieClip* poi_mc = nullptr;
    rt::MovieClip* wataame_mc = nullptr;
    rt::MovieClip* bigKingyo_mc = nullptr;
    rt::MovieClip* kingyo_yuto_mc = nullptr;
    rt::MovieClip* kingyo_yuto_mc2 = nullptr;
    rt::MovieClip* kingyo_akira_mc = nullptr;

private:
    void _poi_mc(rt::MouseEvent& e);
    void _wataame_mc(rt::MouseEvent& e);
    void _sh_mc(rt::MouseEvent& e);
    void _yuto_mc(rt::MouseEvent& e);
    void _akira_mc(rt::MouseEvent& e);

    bool usePoi(const rt::Point& p);
    bool useWataame(const rt::Point& p);
    // The candy back into the panel from the boy who holds it; false (nothing changes) when
    // the panel refuses it.
    bool takeBackWataame(rt::MovieClip* boy, bool holdsIt);
    void othersLook(bool yuto, bool akira);
    void stepClearStaging();
};
