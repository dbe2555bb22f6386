#pragma once
// Stage 16, the shrine: the hero has come to draw a fortune. Page 0 holds his starting place,
// the fortune box and the rack of tied fortunes; page -1, to the left, the shrine with its
// sliding doors, the offering box and the bell on its rope. Scrolling to a page walks him to
// its standing place.
//
// The fortune box gives bad luck while its hidden switch, behind a locked door, stays on bad
// luck. The way to good luck: open the shrine's doors, offer the coin (the rope comes down),
// ring the bell (a key falls, the doors close for good), unlock the box with the key, turn
// the switch, jump so that a second coin falls from the hero's pocket, put that coin into the
// box and take the fortune. A fortune from the box decides the stage: bad luck ends it, good
// luck clears it. The fortunes on the rack can be taken and tied back at will.
//
// No tap checks a decided ending: each acts under its own conditions only, so the rack, the
// switch, the doors and the bell still answer after the decision.
#include <string>
#include <vector>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage16 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage16";

    // The hero's place.
    static constexpr int SH_STAT_STANDBY1 = 0;  // standing on page 0
    static constexpr int SH_STAT_STANDBY2 = 1;  // standing on page -1
    static constexpr int SH_STAT_MOVE_LEFT = 2;
    static constexpr int SH_STAT_MOVE_RIGHT = 3;
    static constexpr int SH_STAT_HIMO = 4;  // ringing the bell
    // The hero's mood.
    static constexpr int SH_MOOD_STAT_DEFAULT = 0;
    static constexpr int SH_MOOD_STAT_BAD1 = 1;
    static constexpr int SH_MOOD_STAT_CLEAR = 2;
    // The fortune box.
    static constexpr int MIKUJIBAKO_STAT_STANDBY = 0;
    static constexpr int MIKUJIBAKO_STAT_MIKUJI = 2;  // a fortune waits in the box
    static constexpr int MIKUJIBAKO_DOOR_STAT_OPEN = 0;
    static constexpr int MIKUJIBAKO_DOOR_STAT_CLOSE = 1;
    // The switch behind the box door.
    static constexpr int MIKUJIBAKO_MODE_DAIKYO = 0;
    static constexpr int MIKUJIBAKO_MODE_DAIKICHI = 1;
    static constexpr int MIKUJI_TYPE_DAIKYO = 0;
    static constexpr int MIKUJI_TYPE_DAIKICHI = 1;
    // The bell rope.
    static constexpr int HIMO_STAT_CLOSED = 0;  // pulled up, hidden
    static constexpr int HIMO_STAT_OPENING = 1;
    static constexpr int HIMO_STAT_OPENED = 2;  // hanging down
    static constexpr int HIMO_STAT_CLOSING = 3;
    static constexpr int SUZU_STAT_STOP = 0;
    static constexpr int SUZU_STAT_SHAKE = 1;
    // The shrine's sliding doors.
    static constexpr int DOOR_STAT_CLOSED = 0;
    static constexpr int DOOR_STAT_OPENING = 1;
    static constexpr int DOOR_STAT_OPENED = 2;
    static constexpr int DOOR_STAT_CLOSING = 3;

    static constexpr int SH_MOVE_SPEED = 20;
    static constexpr int MUSUBI_NUM = 13;
    // Both endings are reported on the first stage frame after their decision.
    static constexpr int CLEAR1_ENSHUTSU_CNT_MAX = 0;
    static constexpr int BAD1_ENSHUTSU_CNT_MAX = 0;

    static constexpr const char* ITEM_100YEN = "100YEN";
    static constexpr const char* ITEM_MIKUJI_DAIKYO = "MIKUJI_DAIKYO";
    static constexpr const char* ITEM_MIKUJI_DAIKICHI = "MIKUJI_DAIKICHI";
    static constexpr const char* ITEM_KEY = "KEY";

    PomlaStage16(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setShMoodStat(int s);
    void setMikujibakoStat(int s);
    void setMikujibakoMode(int s);
    void setMikujibakoDoorStat(int s);
    void setHimoStat(int s);
    void setSuzuStat(int s);
    void setDoorStat(int s);
    void shJump();

    // Call-backs of the clips.
    void call_endShJump();
    void call_himoOpened();
    void call_himoClosed();
    void call_endHimoYurashi();
    void call_openedDoor();
    void call_closedDoor();

    int shStat = SH_STAT_STANDBY1;
    int shMoodStat = SH_MOOD_STAT_DEFAULT;
    int mikujibakoStat = MIKUJIBAKO_STAT_STANDBY;
    int mikujibakoDoorStat = MIKUJIBAKO_DOOR_STAT_CLOSE;
    int mikujibakoMode = MIKUJIBAKO_MODE_DAIKYO;
    int mikujiType = MIKUJI_TYPE_DAIKYO;
    int himoStat = HIMO_STAT_CLOSED;
    int suzuStat = SUZU_STAT_STOP;
    int doorStat = DOOR_STAT_CLOSED;

    // The standing places: the hero's x as placed (page 0) and the marker's (page -1).
    int shStdX1 = 0;
    int shStdX2 = 0;
    // Where the second coin falls, from the hero's position.
    int coinSoutaiShPosX = 0;
    int coinSoutaiShPosY = 0;
    bool coinFallFlg = false;
    bool coin1HaveFlg = false;
    bool shJumpFlg = false;
    int shJumpCnt = 0;
    bool saisenEnterFlg = false;
    std::vector<bool> musubiHaveFlg;
    int prevStageMoveNo = 0;

    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;
    bool bad1EnshutsuFlg = false;
    int bad1EnshutsuCnt = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_himo_mc = nullptr;
    rt::MovieClip* coin1_fall_mc = nullptr;
    rt::MovieClip* door_left_mc = nullptr;
    rt::MovieClip* door_right_mc = nullptr;
    rt::MovieClip* saisenbako_mc = nullptr;
    rt::MovieClip* himo_mc = nullptr;
    rt::MovieClip* suzu_mc = nullptr;
    rt::MovieClip* key_fall_mc = nullptr;
    rt::MovieClip* mikujibako_mc = nullptr;
    rt::MovieClip* door_mc = nullptr;     // mikujibako_mc.door_mc
    rt::MovieClip* ctrl_mc = nullptr;     // mikujibako_mc.ctrl_mc
    rt::MovieClip* omikuji_mc = nullptr;  // mikujibako_mc.omikuji_mc
    rt::MovieClip* mikujibako_itemArea = nullptr;
    rt::MovieClip* mikuji_tap = nullptr;
    rt::MovieClip* musubisaku_mc = nullptr;
    std::vector<rt::MovieClip*> musubiArray;
    rt::MovieClip* display_area = nullptr;

    // The hero's picture inside sh_mc (one label per look), and the figure its label holds.
    rt::MovieClip* shIn() const;
    rt::MovieClip* shFigure() const;

private:
    void _musubi(int key, rt::MouseEvent& e);
    void _sh_mc(rt::MouseEvent& e);
    void _coin1_fall_mc(rt::MouseEvent& e);
    void _mikuji_tap(rt::MouseEvent& e);
    void _ctrl_mc(rt::MouseEvent& e);
    void _himo_mc(rt::MouseEvent& e);
    void _key_fall_mc(rt::MouseEvent& e);
    void _door_mc(rt::MouseEvent& e);

    void walk();
    void watchPage();
    void startWalk(int fromX, double figureScaleX);
    void holdDoors(const std::string& frameLabel);
    void playDoors(const std::string& frameLabel);
};
