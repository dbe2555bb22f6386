/*
 * Drives the player's pointer input against small trees of named sprites and checks which object
 * takes a hit and which mouse events follow, in what order. Event order is read from one log
 * shared by the listeners of a test, which is cleared between steps so that an expectation covers
 * just the last action. Hit rules are read straight from hitTarget. Both ways tell objects apart
 * by name, so a test must name what it expects to find.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "events/MouseEvent.h"

using namespace rt;

namespace {

// Position goes on the sprite and size on its one art item, so box("inner", 10, 10, 50, 50) covers
// 10 to 60 in its parent.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    ArtItem r;
    r.w = w;
    r.h = h;
    s->graphics().push_back(r);
    return s;
}

class Pointer : public test::PlayerTest {
protected:
    // Entries stand in the order the listeners ran, across the objects passed to listen.
    std::vector<std::string> log;
    // Records every pointer event reaching `obj` as "type:currentTarget>target".
    void listen(DisplayObject& obj) {
        // The current target is the object whose listener runs and the target is the one that was
        // hit, so a press on a child that bubbles up reads "mouseDown:outer>inner".
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::ROLL_OVER,
                                 MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT})
            obj.addEventListener(type, this, [this](Event& e) {
                log.push_back(e.type() + ":" + e.currentTargetObject()->name() + ">" + e.targetObject()->name());
            });
    }
    // No move comes first, so the press itself has to bring the hover up to date.
    void tap(double x, double y) {
        player->pointerDown(x, y);
        player->pointerUp(x, y);
    }
    // The result is dereferenced, so a point over nothing must still give an object: the stage.
    std::string targetName(double x, double y) { return player->hitTarget(x, y)->name(); }
};

}  // namespace

TEST_F(Pointer, PressMoveReleaseOnAndOffATarget) {
    auto a = box("a", 0, 0, 100, 100);
    player->stage().setName("stage");
    player->stage().addChild(a);
    listen(*a);
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"rollOver:a>a", "mouseOver:a>a", "mouseDown:a>a", "mouseUp:a>a", "click:a>a"}));
    log.clear();
    player->pointerDown(50, 50);
    player->pointerMove(150, 50);  // hover keeps updating while pressed
    player->pointerUp(150, 50);
    // The release at x 150 is beyond the 100 wide box, so it gets neither mouseUp nor click. No
    // second rollOver precedes the press because the pointer still rests on the box after the tap.
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:a>a", "mouseOut:a>a", "rollOut:a>a"}));
}

TEST_F(Pointer, NestedTargetsBubbleAndRollOnlyForWhatIsEnteredOrLeft) {
    auto outer = box("outer", 0, 0, 200, 200);
    auto inner = box("inner", 10, 10, 50, 50);
    outer->addChild(inner);
    player->stage().addChild(outer);
    listen(*outer);
    listen(*inner);
    player->pointerMove(100, 100);
    log.clear();
    player->pointerMove(20, 20);  // into the inner one: the outer is not rolled out
    // The roll events do not bubble, while mouseOver does and so reaches the outer sprite with the
    // inner one as target.
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut:outer>outer", "rollOver:inner>inner", "mouseOver:inner>inner",
                                             "mouseOver:outer>inner"}));
    log.clear();
    player->pointerDown(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:inner>inner", "mouseDown:outer>inner"}));
}

TEST_F(Pointer, TargetRulesTable) {
    // A stack at (0..100): base sprite, above it a plain shape, a sprite without mouse input,
    // a hidden sprite, an alpha-0 sprite elsewhere, and a container that keeps its children.
    auto base = box("base", 0, 0, 100, 100);
    auto art = std::make_shared<Shape>();
    art->setName("art");
    ArtItem r; r.w = 100; r.h = 100;
    art->graphics().push_back(r);
    auto deaf = box("deaf", 0, 0, 30, 30);
    deaf->setMouseEnabled(false);
    auto hidden = box("hidden", 50, 0, 30, 30);
    hidden->setVisible(false);
    auto ghost = box("ghost", 200, 0, 30, 30);
    ghost->setAlpha(0);
    auto group = box("group", 300, 0, 100, 100);
    // The member covers x 300 to 320 on the stage, so the hit at (305, 5) lies on it and has to be
    // handed to the group.
    group->addChild(box("member", 0, 0, 20, 20));
    group->setMouseChildren(false);
    auto passive = box("passive", 500, 0, 100, 100);
    passive->setMouseEnabled(false);
    passive->setMouseChildren(false);
    passive->addChild(box("pchild", 0, 0, 20, 20));
    auto& stage = player->stage();
    stage.setName("stage");
    // Later entries lie above earlier ones, so this order is part of the test.
    for (auto& o : std::vector<std::shared_ptr<DisplayObject>>{base, art, deaf, hidden, ghost, group, passive}) stage.addChild(o);

    struct Case { double x, y; const char* target; } cases[] = {
        {90, 90, "base"},     // the shape above does not block the sprite below
        {10, 10, "base"},     // a sprite without mouse input passes the hit down
        {60, 10, "base"},     // hidden sprites are skipped
        {210, 10, "ghost"},   // alpha 0 is still hit
        {305, 5, "group"},    // mouseChildren false: the container takes it
        {505, 5, "stage"},    // neither flag: nothing takes it
        {1000, 1000, "stage"},
    };
    for (auto& c : cases) EXPECT_EQ(targetName(c.x, c.y), c.target) << c.x << "," << c.y;
}

TEST_F(Pointer, HiddenHitAreaStandsForItsOwner) {
    auto button = box("button", 0, 0, 300, 40);  // a long label
    auto area = box("_in", 0, 0, 100, 40);
    area->setVisible(false);
    button->addChild(area);
    // The area replaces the button's own art for hits: x 200 is inside the 300 wide art but
    // outside the 100 wide area, and falls through to the stage.
    button->setHitArea(area.get());
    button->setMouseChildren(false);
    player->stage().setName("stage");
    player->stage().addChild(button);
    EXPECT_EQ(targetName(50, 20), "button");
    EXPECT_EQ(targetName(200, 20), "stage");
}

TEST_F(Pointer, ClickOnlyWhenPressAndReleaseHitTheSameObject) {
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 200, 0, 100, 100);
    player->stage().addChild(a);
    player->stage().addChild(b);
    int clicks = 0, outside = 0;
    // Both boxes count into one number, so a click sent to either would show.
    for (auto* o : {a.get(), b.get()}) o->addEventListener(MouseEvent::CLICK, this, [&](Event&) { ++clicks; });
    a->addEventListener(MouseEvent::RELEASE_OUTSIDE, this, [&](Event&) { ++outside; });
    player->pointerDown(50, 50);
    player->pointerMove(250, 50);
    player->pointerUp(250, 50);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(outside, 1);
}

TEST_F(Pointer, HandlerMayRemoveItsOwnTarget) {
    auto a = box("a", 0, 0, 100, 100);
    player->stage().addChild(a);
    std::weak_ptr<DisplayObject> weak = a;
    a->addEventListener(MouseEvent::MOUSE_DOWN, this, [&](Event& e) { player->stage().removeChild(e.targetObject()); });
    // From here the stage's child list is what keeps the sprite alive, and its handler takes it
    // out of that list in the middle of the press. The release in tap then has to cope with a
    // pressed object that is gone.
    a.reset();
    tap(50, 50);
    // An expired pointer shows that neither hover nor press state still owns the removed sprite.
    EXPECT_TRUE(weak.expired());
}

TEST_F(Pointer, TextFieldsTakeInputUnlessSwitchedOff) {
    auto tf = std::make_shared<TextField>();
    tf->setName("label");
    tf->setFieldSize(100, 30);
    auto holder = box("holder", 0, 0, 200, 200);
    holder->addChild(tf);
    player->stage().addChild(holder);
    EXPECT_EQ(targetName(10, 10), "label");
    // The point lies on both the field and its holder, so switching the field off lets the hit
    // through to the art beneath.
    tf->setMouseEnabled(false);
    EXPECT_EQ(targetName(10, 10), "holder");
}
