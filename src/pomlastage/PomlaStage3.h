#pragma once
// Stage 3, the store elevator. The hero rides a department store's elevator looking for his
// mother and little brother, who are on floor 0 behind a crowd of pushy ladies. A bargain flag
// laid on floor 2 lures the ladies into the car at floor 0 and off it at floor 2; searching
// floor 0 after that reunites the family. Searching the roof, floor 2 with the ladies there, or
// floor 0 with the flag laid there ends the stage badly.
//
// The car (four floors, buttons, doors, indicator, floors scrolling past it) is a part of this
// class: one step of it runs per stage frame unless a search holds it. Its two hook points, the
// boarding hook and the ride hook, carry the ladies' ride.
#include <array>
#include <optional>
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage3 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage3";

    // The hero's states (clips read them through the parent chain).
    static constexpr int SH_STAT_ELEVATOR = 0;
    static constexpr int SH_STAT_SAGASU_FLOOR0 = 1;
    static constexpr int SH_STAT_SAGASU_FLOOR1 = 2;
    static constexpr int SH_STAT_SAGASU_FLOOR2 = 3;
    static constexpr int SH_STAT_SAGASU_FLOOR3 = 4;
    static constexpr int SH_STAT_SAGASU_MURI = 5;
    static constexpr int SH_STAT_ELEVATOR_KURUSII = 6;
    static constexpr int SH_STAT_FLOOR0_HAPPY = 7;
    static constexpr int SH_STAT_FLOOR0_OBIE = 8;
    static constexpr int SH_STAT_FLOOR0_HIGAI = 9;
    static constexpr int SH_STAT_FLOOR2_HIGAI = 10;

    // The ladies' states.
    static constexpr int OBASANS_STAT_0F = 0;
    static constexpr int OBASANS_STAT_2F = 1;
    static constexpr int OBASANS_STAT_ELEVATOR_ENTER = 2;
    static constexpr int OBASANS_STAT_ELEVATOR = 3;
    static constexpr int OBASANS_STAT_ELEVATOR_EXIT = 4;
    static constexpr int OBASANS_STAT_BACK = 5;

    // The car's states and directions; the tests and the story read them.
    static constexpr int ELEVATOR_STAT_DOOR_OPENED = 0;
    static constexpr int ELEVATOR_STAT_DOOR_CLOSING = 1;
    static constexpr int ELEVATOR_STAT_DOOR_CLOSED = 2;
    static constexpr int ELEVATOR_STAT_MOVE = 3;
    static constexpr int ELEVATOR_STAT_DOOR_OPENING = 4;
    static constexpr int ELEVATOR_MOVE_MUKI_UP = 0;
    static constexpr int ELEVATOR_MOVE_MUKI_DOWN = 1;

    PomlaStage3(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setObasansStat(int s);

    // Call-backs of the clips.
    void sagasuEnd();
    void startGameover0();
    void call_ObasanEndEnter();
    void call_ObasanEndExit();
    void saikai();
    void call_endShHit();

    void startFloorYure(int floorNo);
    void endFloorYure();

    // ---- state (read by the clips' scripts through the stage and by the tests) ----
    int shStat = SH_STAT_ELEVATOR;
    int obasansStat = OBASANS_STAT_0F;
    bool bargenFlagGetFlg = false;
    bool bargenFlagUseFlg = false;
    int bargenFlagUseFloor = 0;
    int floorYureNo = -1;
    bool floorYureFlg = false;
    int floorYureCnt = 0;
    int gameover0Stat = 0;
    int gameover1Stat = 0;
    int endEnshutsuCnt = 0;

    // The car.
    int elevatorFloorNo = 0;
    int elevatorFloorNo_next = 0;
    int elevatorStat = ELEVATOR_STAT_DOOR_CLOSED;
    int elevatorCnt = 0;
    std::array<int, 4> elevatorFloorYoyakuFlg{};
    int elevatorMoveMuki = ELEVATOR_MOVE_MUKI_UP;
    int elevatorRoomStdX = 0;
    int elevatorRoomStdY = 0;
    bool elevatorStopFlg = false;

    // ---- named children ----
    rt::MovieClip* sagasu_btn = nullptr;
    rt::MovieClip* elevator_mc = nullptr;
    rt::MovieClip* gameover0_mc = nullptr;
    rt::MovieClip* floor0_mc = nullptr;
    rt::MovieClip* floor1_mc = nullptr;
    rt::MovieClip* floor2_mc = nullptr;
    rt::MovieClip* floor3_mc = nullptr;
    rt::MovieClip* room_mc = nullptr;
    rt::MovieClip* btn_mc0 = nullptr;
    rt::MovieClip* btn_mc1 = nullptr;
    rt::MovieClip* btn_mc2 = nullptr;
    rt::MovieClip* btn_mc3 = nullptr;
    rt::MovieClip* floorNo_mc = nullptr;
    rt::MovieClip* door_right_mc = nullptr;
    rt::MovieClip* door_left_mc = nullptr;
    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_kurusii_mc = nullptr;
    rt::MovieClip* obasans_room_mc = nullptr;
    rt::MovieClip* sh_floor0_mc = nullptr;
    rt::MovieClip* bargenFlag0_mc = nullptr;
    rt::MovieClip* obasans_floor0_mc = nullptr;
    rt::MovieClip* hitodakari_back_mc = nullptr;
    rt::MovieClip* mamaAndOtouto_mc = nullptr;
    rt::MovieClip* mamaAndOtouto_urouro_mc = nullptr;
    rt::MovieClip* sh_higai_mc = nullptr;
    rt::MovieClip* sh_floor1_mc = nullptr;
    rt::MovieClip* bargenFlag2_mc = nullptr;
    rt::MovieClip* sh_floor2_mc = nullptr;
    rt::MovieClip* hitodakari_floor2_mc = nullptr;
    rt::MovieClip* obasans_floor2_mc = nullptr;
    rt::MovieClip* bargenFlag1_mc = nullptr;
    rt::MovieClip* sh_floor2_higai_mc = nullptr;
    rt::MovieClip* sh_floor3_mc = nullptr;

private:
    static constexpr int END_ENSHUTSU_CNT_MAX = 48;

    static constexpr int FLOOR_NO_MIN = 0;
    static constexpr int FLOOR_NO_MAX = 3;
    static constexpr int NO_FLOOR = FLOOR_NO_MIN - 100;
    static constexpr int ELEVATOR_MOVE_CNT_MAX = 24;
    static constexpr int ELEVATOR_OPENED_MIN_CNT = 24;
    static constexpr int ELEVATOR_CLOSE_CNT = 12;
    static constexpr int ELEVATOR_OPEN_CNT = 12;
    static constexpr int FLOOR_STD_Y = 0;
    static constexpr int FLOOR_UP_DEL_Y = -800;
    static constexpr int FLOOR_DOWN_DEL_Y = 800;
    static constexpr int MOVE_TANNI_Y_FLOOR = 33;

    void bindChildren();

    // ---- taps ----
    void _sagasu_btn(rt::Event& event);
    void _elevator_btn(rt::Event& event);
    void _bargenFlag0_mc(rt::Event& event);
    void _bargenFlag2_mc(rt::Event& event);
    void _bargenFlag1_mc(rt::Event& event);
    void searchFloor0();
    void searchFloor2();
    void pickUpFlag(rt::MovieClip* flag);
    void layFlag(rt::MovieClip* flag, int floorNo);
    bool flagLiesOn(int floorNo) const;
    bool ladiesInCar() const;

    // ---- frame loop parts; each true when it ends the frame ----
    bool stepRoofStaging();
    bool stepFloor2Staging();
    void stepFloorShake();

    // ---- the car ----
    void elevator_setMoveFloor(int floorNo);
    int getNextFloorNo() const;
    void elevator_open();
    void elevator_close();
    void elevator_moveToFloor(int floorNo);
    void _reload_elevator();
    void _reload_floor();
    void elevatorStep();
    void stepClosed();
    void stepOpening();
    void stepOpened();
    void stepClosing();
    void stepMove();
    void scrollFloors();
    void endLeg();
    void showFloorAt(int floorNo, int y);
    void boardingHook();
    bool rideHook();
    void mamaAndOtoutoHook();

    static bool isFloor(int floorNo) { return floorNo >= FLOOR_NO_MIN && floorNo <= FLOOR_NO_MAX; }
    rt::MovieClip* floorClip(int floorNo) const;
    rt::MovieClip* floorButton(int floorNo) const;
    // A named clip under `parent`; a missing one is an error of the stage's symbol.
    static rt::MovieClip* bind(rt::MovieClip* parent, const std::string& name);
};
