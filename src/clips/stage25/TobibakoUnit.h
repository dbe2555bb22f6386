#pragma once
// A vaulting box as a stack of tiers: the children box1 (the lid, on top) to box8 (the lowest),
// laid out in the library as one full box. Tiers come off only from the top and go back only
// onto an empty unit or directly onto the tier numbered one higher, so the tiers present are
// always one unbroken run. Whatever run it holds, the unit stands it on its own base line with
// the layout's spacing. Stages 25 and 27 build their stacks of it.
// It is a class, not scripts, because the stages ask it questions and change its stack at run
// time (top, bottom, count, take, add) and it recomputes the tiers' places from that state.
#include <string>
#include <vector>

#include "display/MovieClip.h"

class TobibakoUnit : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "stage25.TobibakoUnit";
    static constexpr int BOX_MIN = 1;
    static constexpr int BOX_MAX = 8;

    TobibakoUnit();

    // Tiers min to max present (each bound brought into 1..8), all others absent. The first
    // call also reads the layout's spacing of the tiers, before any tier has moved.
    void _init(int min = BOX_MIN, int max = BOX_MAX);
    // The smallest (top) and largest (bottom) tier present; 0 when empty.
    int getTopBoxNo() const;
    int getBottomBoxNo() const;
    int getBoxNum() const;
    // Takes tier n out when it is the top tier.
    bool reduceBox(int n);
    // Any tier into an empty unit; otherwise tier n only directly onto tier n + 1.
    bool addBox(int n);

    // The tier clip box<n>, or nullptr outside 1..8 or before _init.
    rt::MovieClip* box(int n) const;

    // By tier number 1 to 8 (entry 0 unused); both empty until _init.
    std::vector<int> boxStatArray;     // 1 present, 0 absent
    std::vector<double> boxHeightArray;  // layout y of tier k minus that of tier k - 1; 0 for tier 1

private:
    static bool isBoxNo(int n) { return n >= BOX_MIN && n <= BOX_MAX; }
    bool has(int n) const { return isBoxNo(n) && !boxStatArray.empty() && boxStatArray[std::size_t(n)] == 1; }
    void findBoxes();
    std::string where() const;  // the unit's library file and symbol, for errors
    void _reload();

    std::vector<rt::MovieClip*> boxes_;  // by tier number, entry 0 unused
};
