#pragma once
// The obstacle kinds that differ only in numbers: each kind is one row of a table (when it
// moves and by how much, when it steps its picture, how often, looping or once), read by one
// stepping routine. Every kind keeps its own class name ("stage30teki.TekiCar"), under which
// the registry builds it and by which a type test tells the kinds apart.
// A class (one for all these kinds) because the movement is numbers applied by the run's
// step, not frames of a timeline.
//
// Each active frame, after the run's rise and the base's count: the conditions are read on
// the position as the rise left it, then the kind moves and steps its picture (TekiBird steps
// its picture first).
#include <string>
#include <vector>

#include "clips/stage30/Teki.h"

struct TekiRule {
    // When a kind moves, resp. steps its picture.
    enum class When {
        Never,
        Always,
        YBelow,       // y < a
        CntBetween,   // a < cnt < b
        CntFrom,      // cnt >= a
        Latched,      // from the first frame with y < a on, for good
        CarRoad,      // y < a and x > the visible area's left edge - b
        RunUntilFar,  // y < a and x > the layout x - b
        WithMove,     // the pictures: exactly while the kind moves
    };
    std::string kind;  // the class name without its package
    When move = When::Never;
    double a = 0, b = 0;
    double dx = 0, dy = 0;          // while it moves
    double elseDx = 0, elseDy = 0;  // on the other frames
    When pictures = When::Never;
    double picY = 0;  // the picture condition's y, for When::YBelow
    int every = 1;
    bool loop = false;
    bool picturesFirst = false;
};

class TekiKind : public Teki {
public:
    static constexpr const char* PACKAGE = "stage30teki.";

    TekiKind(const std::string& className, const TekiRule& rule);

    void play_loop(rt::Event& e) override;

    const TekiRule& rule;
    // The latch of a kind that keeps moving once started (TekiHeri).
    bool startFlg = false;

    // Every kind of the table.
    static const std::vector<TekiRule>& rules();
    // The row of a kind by its class name without package; null when it has none.
    static const TekiRule* ruleOf(const std::string& kind);

private:
    bool holds(TekiRule::When when, double a, double b);
    void stepPicture(bool pictureCondition);
};
