#pragma once
// Stage 25, the vaulting-box tower: a gym lesson. The hero runs at the vaulting box in front of
// him as soon as the start button is tapped; until then the player rebuilds it. Three box
// stacks stand in the gym: stack 1 before the hero, stack 3 under a low shelf and stack 2 on a
// cart hidden in the wall until the item panel holds the tiers of the release order. Single top
// tiers and the springboard from the storeroom go into the item panel and back onto the scene.
// What stack 1 holds and whether the springboard stands before it decide the ending at the
// start tap: the full box with the springboard clears, anything else ends in one of three
// bad runs.
//
// All play is driven by taps, drops and the call-backs of the doors' and runs' clips.
#include <array>
#include <string>

#include "pomlastage/PomlaStageBase.h"

class TobibakoUnit;

class PomlaStage25 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage25";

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

    // The tiers item-panel slots 0 to 4 must hold, in this order, for the cart to come out.
    static constexpr std::array<int, 5> daishaReleasePassNoArray{2, 1, 4, 3, 6};

    PomlaStage25(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void moveStage(int page);

    void setSoukoDoorRightStat(int s);
    void setSoukoDoorLeftStat(int s);
    void setFumidaiStat(int s);
    void checkStartBtn();
    bool isDaishaRelease() const;

    // Call-backs of the clips.
    void call_openedSoukoDoorRight();
    void call_closedSoukoDoorRight();
    void call_openedSoukoDoorLeft();
    void call_closedSoukoDoorLeft();
    void call_endShClear();
    void call_endShClear2();
    void call_endShBad1();
    void call_endShBad2();
    void call_endShBad3();
    void call_endOpenDoor();
    void call_endSenseiClear();
    void call_endSenseiBad();

    int soukoDoorRightStat = SOUKO_DOOR_RIGHT_CLOSED;
    int soukoDoorLeftStat = SOUKO_DOOR_LEFT_CLOSED;
    int fumidaiStat = FUMIDAI_STAT_SOUKO;
    bool fumidaiHaveFlg = false;
    bool startBtnTapFlg = false;
    bool daishaReleaseFlg = false;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* start_btn = nullptr;
    TobibakoUnit* tobibakoUnit_mc = nullptr;   // stack 1
    rt::MovieClip* daisha_mc = nullptr;
    TobibakoUnit* tobibakoUnit2_mc = nullptr;  // stack 2, on the cart
    TobibakoUnit* tobibakoUnit3_mc = nullptr;  // stack 3, under the shelf
    rt::MovieClip* tana_mc = nullptr;
    rt::MovieClip* soukoDoor_right_mc = nullptr;
    rt::MovieClip* soukoDoor_left_mc = nullptr;
    rt::MovieClip* fumidai_souko_mc = nullptr;
    rt::MovieClip* fumidai_mc = nullptr;
    rt::MovieClip* souko_area = nullptr;
    rt::MovieClip* fumidai_area = nullptr;
    rt::MovieClip* door_mc = nullptr;
    rt::MovieClip* sensei_clear_mc = nullptr;
    rt::MovieClip* sensei_bad_mc = nullptr;
    rt::MovieClip* sh_clear_mc = nullptr;
    rt::MovieClip* sh_bad3_mc = nullptr;
    rt::MovieClip* sh_bad1_mc = nullptr;
    rt::MovieClip* sh_bad2_mc = nullptr;
    rt::MovieClip* sh_obie_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

    // Stack 1, 2 or 3 by its tag; nullptr for any other.
    TobibakoUnit* stackOf(int stackNo) const;

private:
    static std::string tobibakoItem(int n) { return "TOBIBAKO" + std::to_string(n); }
    TobibakoUnit* needStack(const rt::DisplayObjectContainer& parent, const std::string& name) const;

    bool useFumidai(const rt::Point& p);
    bool useTobibako(int n, const rt::Point& p);
    // Stack 3 refuses every tier while it reaches up to the shelf.
    bool addToStack3(int n);

    void _soukoDoor_right_mc();
    void _soukoDoor_left_mc();
    void _fumidai_souko_mc();
    void _fumidai_mc();
    void takeFumidai(int from);
    void _tobibakoBox(rt::MouseEvent& e);
    void _start_btn();
};
