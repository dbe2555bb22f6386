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

#include "pomlastage/TobibakoStage.h"

class PomlaStage25 : public TobibakoStage {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage25";

    // The tiers item-panel slots 0 to 4 must hold, in this order, for the cart to come out.
    static constexpr std::array<int, 5> daishaReleasePassNoArray{2, 1, 4, 3, 6};

    PomlaStage25(Main* main, GameScene* scene);

    void _start() override;

    bool isDaishaRelease() const;

    // Call-backs of the clips.
    void call_endShClear();
    void call_endShClear2();
    void call_endShBad3();
    void call_endOpenDoor();
    void call_endSenseiClear();
    void call_endSenseiBad();

    bool daishaReleaseFlg = false;

    rt::MovieClip* daisha_mc = nullptr;
    TobibakoUnit* tobibakoUnit2_mc = nullptr;  // stack 2, on the cart
    TobibakoUnit* tobibakoUnit3_mc = nullptr;  // stack 3, under the shelf
    rt::MovieClip* tana_mc = nullptr;
    rt::MovieClip* door_mc = nullptr;
    rt::MovieClip* sensei_clear_mc = nullptr;
    rt::MovieClip* sensei_bad_mc = nullptr;
    rt::MovieClip* sh_obie_mc = nullptr;

    // Stack 1, 2 or 3 by its tag; nullptr for any other.
    TobibakoUnit* stackOf(int stackNo) const override;

private:
    bool addTier(int n, const rt::Point& p) override;
    // Stack 3 refuses every tier while it reaches up to the shelf.
    bool addToStack3(int n);
    void onTierTaken(int stackNo) override;
    void decideRun(int bottomTier) override;
};
