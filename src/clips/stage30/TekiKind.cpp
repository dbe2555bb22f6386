/*
 * Turns rows of numbers into moving obstacles. The small builders compose one rule per kind,
 * makeRules lists them, and a static object registers each row's class with a factory that hands
 * the row to a TekiKind. On every step the instance reads its own row: play_loop asks holds
 * whether to move and whether to change the picture, applies the movement, and leaves the picture
 * to stepPicture. A new kind needs just a row, as long as an existing condition can express it.
 */
#include "clips/stage30/TekiKind.h"

#include "app/Main.h"
#include "display/ClassRegistry.h"

namespace {

using W = TekiRule::When;

// The meaning of a and b depends on the condition: a y limit, a count or a distance. Conditions
// that don't read them get 0.
TekiRule moves(std::string kind, W when, double a, double b, double dx, double dy) {
    TekiRule r;
    r.kind = std::move(kind);
    r.move = when;
    r.a = a;
    r.b = b;
    r.dx = dx;
    r.dy = dy;
    return r;
}
TekiRule still(std::string kind) { return moves(std::move(kind), W::Never, 0, 0, 0, 0); }
TekiRule always(std::string kind, double dx, double dy) { return moves(std::move(kind), W::Always, 0, 0, dx, dy); }
TekiRule below(std::string kind, double y, double dx, double dy) { return moves(std::move(kind), W::YBelow, y, 0, dx, dy); }
// Adds picture stepping to a finished movement rule, which lets the builders nest: the inner call
// sets the movement, the outer ones add to it. Here y matters only for YBelow.
TekiRule pictures(TekiRule r, W when, double y, int every, bool loop) {
    r.pictures = when;
    r.picY = y;
    r.every = every;
    r.loop = loop;
    return r;
}
TekiRule looping(TekiRule r, int every) { return pictures(std::move(r), W::Always, 0, every, true); }
TekiRule withMove(TekiRule r, int every) { return pictures(std::move(r), W::WithMove, 0, every, true); }
TekiRule onceBelow(std::string kind, double y, int every) { return pictures(still(std::move(kind)), W::YBelow, y, every, false); }
TekiRule loopBelow(std::string kind, double y, int every) { return pictures(still(std::move(kind)), W::YBelow, y, every, true); }
// The else step also applies before the condition first holds: TekiKatsura steps by -10 until its
// y is under 550, then by -2.
TekiRule orElse(TekiRule r, double dx, double dy) {
    r.elseDx = dx;
    r.elseDy = dy;
    return r;
}
TekiRule first(TekiRule r) {
    r.picturesFirst = true;
    return r;
}

std::vector<TekiRule> makeRules() {
    return {
        moves("TekiBBA", W::CntBetween, 120, 185, 2, -2.3),
        always("TekiBag1", 0, -0.5),
        withMove(below("TekiBall", 900, -0.4, -1), 3),
        looping(still("TekiBananakawa"), 6),
        below("TekiBargen", 1300, 0.5, 0),
        looping(still("TekiBigFish"), 3),
        first(withMove(below("TekiBird", 430, -10, -1), 3)),
        withMove(below("TekiCan", 900, -0.7, -1), 3),
        moves("TekiCar", W::CarRoad, 750, 180, -12, 0),
        below("TekiCat", 800, -2, 0),
        always("TekiChoco", 0, 0.5),
        below("TekiCloud", 550, -3, 0),
        below("TekiCloud2", 550, 5, 0),
        looping(still("TekiDemekin"), 3),
        moves("TekiFather", W::CntBetween, 150, 200, 0, 2),
        always("TekiGorgle", 0.3, 0.2),
        looping(still("TekiGorira"), 5),
        withMove(moves("TekiHeri", W::Latched, 1320, 0, 3, -2), 1),
        below("TekiInu", 800, -1, 0),
        always("TekiJagaimo", 0.5, 0.7),
        looping(always("TekiKame", 0, 1), 3),
        onceBelow("TekiKasa1", 550, 3),
        onceBelow("TekiKasa2", 550, 3),
        orElse(below("TekiKatsura", 550, 0, -2), 0, -10),
        below("TekiKingyoKuro", 700, 3, 0),
        below("TekiKingyoRed", 700, -3, 0),
        looping(always("TekiKoucho", 0, -10), 5),
        looping(below("TekiKurage", 800, -2, 0), 5),
        moves("TekiLogo1", W::CntFrom, 2, 0, 0, -1),
        onceBelow("TekiLogo2", 650, 4),
        onceBelow("TekiLogo3", 650, 4),
        onceBelow("TekiLogo4", 650, 4),
        onceBelow("TekiLogo5", 650, 4),
        onceBelow("TekiLogo6", 650, 4),
        below("TekiManbou", 550, -2, 0),
        onceBelow("TekiMarmaid", 650, 5),
        always("TekiMatch", -0.1, 0.5),
        loopBelow("TekiMatsuo", 1300, 2),
        moves("TekiMother", W::CntBetween, 120, 185, -2, -2.3),
        below("TekiNezumi", 800, -3, 0),
        always("TekiNinjin", 0.15, 0.7),
        withMove(orElse(moves("TekiNiwatori", W::RunUntilFar, 1320, 500, -5, -2), 0, -0.5), 1),
        below("TekiObasan1", 1300, 0.5, 0),
        below("TekiObasan2", 1300, 0.5, 0),
        below("TekiObasan3", 1300, 0.5, 0),
        below("TekiRikishi", 800, 0.5, 0.5),
        below("TekiSaifu", 800, -0.2, 0.5),
        onceBelow("TekiSeibishi", 650, 5),
        onceBelow("TekiSemi1", 550, 3),
        onceBelow("TekiSemi2", 550, 2),
        below("TekiShRikishi", 800, 0.2, 0.2),
        onceBelow("TekiShell", 650, 5),
        onceBelow("TekiTakarabako", 650, 5),
        loopBelow("TekiTakeo", 1300, 6),
        onceBelow("TekiTeacher", 550, 4),
        onceBelow("TekiToipe", 550, 2),
        loopBelow("TekiUmeo", 1300, 3),
        withMove(below("TekiYashi", 900, 0.1, -1), 3),
        still("TekiYurei"),
    };
}

// Each kind of the table under its own class name, with a type test by that name.
struct Registration {
    // The factory keeps a reference to the row, which stays valid because the table is a static
    // that is never changed. The name is captured by value, since it ends with each turn of the
    // loop.
    Registration() {
        for (const TekiRule& rule : TekiKind::rules()) {
            const std::string name = TekiKind::PACKAGE + rule.kind;
            rt::ClassRegistry::instance().add(
                name,
                [name, &rule](const rt::ClassRegistry::Args&) -> std::shared_ptr<rt::DisplayObject> {
                    return std::make_shared<TekiKind>(name, rule);
                },
                [name](const rt::DisplayObject& o) { return o.className() == name; });
        }
    }
};
const Registration registration;

}  // namespace

// Built on first call, so the table is ready even when the static registration above asks for it
// during start-up.
const std::vector<TekiRule>& TekiKind::rules() {
    static const std::vector<TekiRule> table = makeRules();
    return table;
}

const TekiRule* TekiKind::ruleOf(const std::string& kind) {
    for (const TekiRule& r : rules())
        if (r.kind == kind) return &r;
    return nullptr;
}

// Keeps a reference to the row, not a copy, so the row must outlive the obstacle.
TekiKind::TekiKind(const std::string& className, const TekiRule& rule) : Teki(className), rule(rule) {}

bool TekiKind::holds(TekiRule::When when, double a, double b) {
    switch (when) {
        case W::Never: return false;
        case W::Always: return true;
        case W::YBelow: return y() < a;
        // Both ends are excluded: with 120 and 185 the kind moves at counts 121 to 184, which is
        // 64 steps. For TekiBBA that adds 128 to x and takes 147.2 off y.
        case W::CntBetween: return a < cnt && cnt < b;
        case W::CntFrom: return cnt >= a;
        case W::Latched:
            // Asking has a side effect here: the first y under the limit sets the flag, and
            // nothing in this class clears it, so a later y above the limit no longer matters.
            if (y() < a) startFlg = true;
            return startFlg;
        case W::CarRoad: return y() < a && x() > (main ? main->stdX : 0) - b;
        // TekiNiwatori moves 5 left per step, so from a layout x of 600 it makes 100 such steps
        // and ends at 100, where x is no longer greater than 600 - 500.
        case W::RunUntilFar: return y() < a && x() > stdPosX - b;
        // play_loop resolves this value before calling, so it is meaningful for pictures only; as
        // a movement condition it would never hold.
        case W::WithMove: return false;
    }
    return false;
}

void TekiKind::play_loop(rt::Event& e) {
    // Only the base's count checks for activity. The movement below does not, so it relies on
    // being called for active obstacles.
    Teki::play_loop(e);
    const bool moving = holds(rule.move, rule.a, rule.b);
    const bool picturing = rule.pictures == W::WithMove ? moving : holds(rule.pictures, rule.picY, 0);
    if (rule.picturesFirst) stepPicture(picturing);
    if (moving) {
        setX(x() + rule.dx);
        setY(y() + rule.dy);
    } else if (rule.move != W::Never) {
        // Kinds that never move skip this, so their position is not written here at all.
        setX(x() + rule.elseDx);
        setY(y() + rule.elseDy);
    }
    if (!rule.picturesFirst) stepPicture(picturing);
}

void TekiKind::stepPicture(bool pictureCondition) {
    // The count runs from activation, not from the moment the condition begins to hold: with every
    // at 3, pictures can change at counts 3, 6 and 9. every must not be 0, as it is the divisor.
    if (pictureCondition && cnt % rule.every == 0) toNextFrame(rule.loop);
}
