#pragma once
// Stage 19, the classroom at night: the hero is looking for the turtle, which hides behind the
// window curtain and shows itself as a silhouette only while the light is off. Page 0 holds
// the blackboard, desks 0 to 2 and the lunch bag; page 1 desks 3 to 5, the bin, the cleaning
// locker, the poster over the light switch and the curtain. The hero walks by himself to the
// page shown and searches only what stands on his own page.
//
// The way to the turtle: search desk 4 (the tack remover falls out), take the remover, pull
// the poster's four tacks with it (it stays in the panel), switch the light off, and tap the
// curtain. Desk 5, the bin, the lunch bag and hiding in the locker end the stage badly; the
// calligraphy sheets give a card on the way. Every ending finishes from its clip's last
// scripted frame; the stage counts no staging frames.
#include <string>
#include <vector>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage19 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage19";

    static constexpr int SH_STAT_STANDBY1 = 0;  // standing on page 0
    static constexpr int SH_STAT_DESKCHECK = 1;
    static constexpr int SH_STAT_KABIBAD = 2;
    static constexpr int SH_STAT_BAKETSUBAD = 3;
    static constexpr int SH_STAT_FUKUROBAD = 4;
    static constexpr int SH_STAT_KAKURE = 5;
    static constexpr int SH_STAT_MOVE_LEFT = 6;
    static constexpr int SH_STAT_MOVE_RIGHT = 7;
    static constexpr int SH_STAT_STANDBY2 = 8;  // standing on page 1
    static constexpr int SH_STAT_GOMIBAD = 9;
    static constexpr int SH_STAT_CURTAIN = 10;
    static constexpr int SH_STAT_CURTAIN2 = 11;
    static constexpr int SH_STAT_KIZUKI = 12;
    static constexpr int SH_STAT_CLEAR = 13;

    static constexpr int SWITCH_STAT_ON = 0;
    static constexpr int SWITCH_STAT_OFF = 1;

    static constexpr int SOUJI_LOCKER_STAT_CLOSED = 0;
    static constexpr int SOUJI_LOCKER_STAT_OPENED = 1;
    static constexpr int SOUJI_LOCKER_STAT_YURE = 2;  // shaking with the hero inside

    static constexpr int GABYOUNUKI_STAT_NONE = 0;  // not shown
    static constexpr int GABYOUNUKI_STAT_FALL = 1;  // fallen out of desk 4, lying there

    static constexpr int SH_MOVE_SPEED = 40;
    static constexpr int DESK_NUM = 6;
    static constexpr int SHUJI_NUM = 9;
    // Desks below this number stand on page 0, the others on page 1.
    static constexpr int PAGE1_FIRST_DESK = 3;
    static constexpr int GABYOUNUKI_DESK = 4;
    static constexpr int KABI_DESK = 5;
    // The card of a calligraphy sheet, found with no ending.
    static constexpr int SHUJI_CARD = 5;

    static constexpr const char* ITEM_GABYOUNUKI = "GABYOUNUKI";

    PomlaStage19(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setSoujiLockerStat(int s);
    void setSwitchStat(int s);
    void setGabyounukiStat(int s);
    // Holds the poster at the label that names the corners whose tack is out.
    void reloadPosterStat();

    // Call-backs of the clips.
    void call_EndShDeskCheck();
    void call_EndShKabi();
    void call_EndGomibako();
    void call_EndFukuroCheck();
    void call_EndShKakure();
    void call_EndSoujiLockerYure();
    void call_EndShBaketsu();
    void call_EndShCurtain();
    void call_EndShKizuki();
    void startKameYurashi();
    void call_EndShCurtain2();
    void call_EndShClear();

    int shStat = SH_STAT_STANDBY1;
    int switchStat = SWITCH_STAT_ON;
    int soujiLockerStat = SOUJI_LOCKER_STAT_CLOSED;
    int gabyounukiStat = GABYOUNUKI_STAT_NONE;

    // The standing places: the hero's x as placed (page 0) and the marker's (page 1).
    int shStdX1 = 0;
    int shStdX2 = 0;
    int targetDeskNo = 0;
    int prevStageMoveNo = 0;

    // Tack 1 to 4 still in the poster: upper left, upper right, lower left, lower right.
    bool gabyou1Flg = true;
    bool gabyou2Flg = true;
    bool gabyou3Flg = true;
    bool gabyou4Flg = true;
    bool gabyounukiGetFlg = false;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* fkds_mc = nullptr;  // sh_mc.fkds_mc, the thought bubble with the turtle
    std::vector<rt::MovieClip*> sh_deskCheck_array;
    rt::MovieClip* sh_kabi_mc = nullptr;
    rt::MovieClip* sh_fukuro_mc = nullptr;
    rt::MovieClip* sh_gomi_mc = nullptr;
    rt::MovieClip* sh_kakure_mc = nullptr;
    rt::MovieClip* sh_baketsu_mc = nullptr;
    rt::MovieClip* sh_curtain_mc = nullptr;
    rt::MovieClip* sh_kizuki_mc = nullptr;
    rt::MovieClip* sh_curtain2_mc = nullptr;
    rt::MovieClip* sh_clear_mc = nullptr;
    std::vector<rt::MovieClip*> desk_array;
    std::vector<rt::MovieClip*> shuji_array;
    rt::MovieClip* gabyounuki_mc = nullptr;
    rt::MovieClip* poster_mc = nullptr;
    rt::MovieClip* itemUseArea1 = nullptr;
    rt::MovieClip* itemUseArea2 = nullptr;
    rt::MovieClip* itemUseArea3 = nullptr;
    rt::MovieClip* itemUseArea4 = nullptr;
    rt::MovieClip* switch_mc = nullptr;
    rt::MovieClip* kurai_filter = nullptr;
    rt::MovieClip* kame_mc = nullptr;
    rt::MovieClip* curtain_mc = nullptr;
    rt::MovieClip* window_mc = nullptr;
    rt::MovieClip* soujiLocker_mc = nullptr;
    rt::MovieClip* soujiLocker_tap = nullptr;
    rt::MovieClip* gomibako_mc = nullptr;
    rt::MovieClip* kyushokuBukuro_mc = nullptr;
    rt::MovieClip* kyushokuBukuro_tap = nullptr;
    rt::MovieClip* display_area = nullptr;

    // The bucket inside the locker, placed on its open and shaking frames.
    rt::MovieClip* lockerBucket() const;

private:
    void _gabyounuki_mc(rt::MouseEvent& e);
    void _switch_mc(rt::MouseEvent& e);
    void _soujiLocker_mc(rt::MouseEvent& e);
    void _soujiLocker_tap(rt::MouseEvent& e);
    void _gomibako_mc(rt::MouseEvent& e);
    void _kyushokuBukuro_tap(rt::MouseEvent& e);
    void _curtain_mc(rt::MouseEvent& e);
    void _desk(int key, rt::MouseEvent& e);
    void _shuji(int key, rt::MouseEvent& e);

    void walk();
    void watchPage();
    bool standing() const { return shStat == SH_STAT_STANDBY1 || shStat == SH_STAT_STANDBY2; }
    bool allTacksOut() const { return !gabyou1Flg && !gabyou2Flg && !gabyou3Flg && !gabyou4Flg; }
    bool pullTack(bool& tackFlg);
    void standAt(int x);
    void startWalk(int fromX);
};
