#pragma once
// Stage 27, the reversed vaulting box: the gym of stage 25 with one box, stack 1 with tiers 1
// to 4, and the storeroom with the springboard. This time less is more: the start tap clears
// only with tier 1 alone and no springboard; the springboard always sends the hero flying,
// and a higher box without it trips him.
//
// Tiers and the springboard go into the item panel and back as in stage 25; there is no cart,
// no shelf and no teacher.
#include <string>

#include "pomlastage/PomlaStageBase.h"

class TobibakoUnit;

class PomlaStage27 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage27";

    static constexpr int SOUKO_DOOR_RIGHT_CLOSED = 0;
    static constexpr int SOUKO_DOOR_RIGHT_OPENING = 1;
    static constexpr int SOUKO_DOOR_RIGHT_OPENED = 2;
    static constexpr int SOUKO_DOOR_RIGHT_CLOSING = 3;
    static constexpr int SOUKO_DOOR_LEFT_CLOSED = 0;
    static constexpr int SOUKO_DOOR_LEFT_OPENING = 1;
    static constexpr int SOUKO_DOOR_LEFT_OPENED = 2;
    static constexpr int SOUKO_DOOR_LEFT_CLOSING = 3;

    static constexpr int FUMIDAI_STAT_SOUKO = 0;  // in the storeroom
    static constexpr int FUMIDAI_STAT_NONE = 1;   // in the item panel
    static constexpr int FUMIDAI_STAT_SET = 2;    // in its place before stack 1

    static constexpr int TOBIBAKO_BOX_MIN = 1;
    static constexpr int TOBIBAKO_BOX_MAX = 8;

    PomlaStage27(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void moveStage(int page);

    void setSoukoDoorRightStat(int s);
    void setSoukoDoorLeftStat(int s);
    void setFumidaiStat(int s);
    void checkStartBtn();

    // Call-backs of the clips.
    void call_openedSoukoDoorRight();
    void call_closedSoukoDoorRight();
    void call_openedSoukoDoorLeft();
    void call_closedSoukoDoorLeft();
    void call_endShClear();
    void call_endShBad1();
    void call_endShBad2();

    int soukoDoorRightStat = SOUKO_DOOR_RIGHT_CLOSED;
    int soukoDoorLeftStat = SOUKO_DOOR_LEFT_CLOSED;
    int fumidaiStat = FUMIDAI_STAT_SOUKO;
    bool fumidaiHaveFlg = false;
    bool startBtnTapFlg = false;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* start_btn = nullptr;
    TobibakoUnit* tobibakoUnit_mc = nullptr;  // stack 1
    rt::MovieClip* soukoDoor_right_mc = nullptr;
    rt::MovieClip* soukoDoor_left_mc = nullptr;
    rt::MovieClip* fumidai_souko_mc = nullptr;
    rt::MovieClip* fumidai_mc = nullptr;
    rt::MovieClip* souko_area = nullptr;
    rt::MovieClip* fumidai_area = nullptr;
    rt::MovieClip* sh_clear_mc = nullptr;
    rt::MovieClip* sh_bad1_mc = nullptr;
    rt::MovieClip* sh_bad2_mc = nullptr;
    rt::MovieClip* sh_bad3_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

private:
    static std::string tobibakoItem(int n) { return "TOBIBAKO" + std::to_string(n); }

    bool useFumidai(const rt::Point& p);
    bool useTobibako(int n, const rt::Point& p);

    void _soukoDoor_right_mc();
    void _soukoDoor_left_mc();
    void _fumidai_souko_mc();
    void _fumidai_mc();
    void takeFumidai(int from);
    void _tobibakoBox(rt::MouseEvent& e);
    void _start_btn();
};
