#pragma once
// The gym of the vaulting-box stages (25 and 27): stack 1 before the hero, the storeroom with
// its right and left sliding doors and the springboard in it, the start button and the hero's
// runs. The player takes top tiers and the springboard into the item panel and drops them back;
// the start button shows while stack 1 carries tier 1 on top, and its tap decides the ending.
//
// A stage of this gym lists these call-backs in its own script table with its own, since one
// table answers all of a stage's clips. What it adds: further stacks (stackOf, addTier), what a
// taken tier sets off (onTierTaken), and which ending the start tap decides (decideRun).
#include <string>

#include "pomlastage/PomlaStageBase.h"

class TobibakoUnit;

class TobibakoStage : public PomlaStageBase {
public:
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

    TobibakoStage(const std::string& className, Main* main, GameScene* scene, int gameoverNum, int clearNum);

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
    void call_endShBad1();
    void call_endShBad2();

    // The stack tagged stackNo (tiers carry their stack's tag); nullptr for any other. Tags run
    // from 1 without a gap, so the first nullptr ends the gym's stacks.
    virtual TobibakoUnit* stackOf(int stackNo) const;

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

protected:
    static std::string tobibakoItem(int n) { return "TOBIBAKO" + std::to_string(n); }
    // A named child that is a box stack, with all its tiers box1 to box8.
    TobibakoUnit* needStack(const rt::DisplayObjectContainer& parent, const std::string& name) const;

    // Tier n dropped at p: true when a stack took it.
    virtual bool addTier(int n, const rt::Point& p);
    // Tier n has just left the stack tagged stackNo for the item panel.
    virtual void onTierTaken(int /*stackNo*/) {}
    // The start tap's ending from the springboard and stack 1, which then holds tiers 1 to
    // bottomTier: decides it and plays the hero's run.
    virtual void decideRun(int bottomTier) = 0;

private:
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
