// The bonus run played through the whole game: the opening, the wait and the gate, the descent
// steered with the hold control, the crash, the landing with the result boards and the high
// score that the select screen's bonus page shows. The obstacle kinds and the effects are
// stepped on their own; the scoring runs on short layouts given in place of the editor's.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "clips/stage30/BonusEffect.h"
#include "clips/stage30/KiraEffect.h"
#include "clips/stage30/PointEffect.h"
#include "clips/stage30/Teki.h"
#include "clips/stage30/TekiKind.h"
#include "clips/stage30/TekiPresent.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "display/TextField.h"
#include "events/Event.h"
#include "lib/SoundMaster.h"
#include "play/Action1Ctrl.h"
#include "play/GameScene.h"
#include "pomlastage/PomlaStage30.h"
#include "title/SelectPanel5.h"
#include "title/TitleScene.h"

namespace {

using S = PomlaStage30;
using scenario::flow::until;

constexpr int MAX_RUN_TICKS = 4000;

std::string teki(const std::string& kind) { return TekiKind::PACKAGE + kind; }

// An obstacle of a test's layout: its class and its place in `teki_setting`.
struct TekiPlace {
    std::string className;
    double x = 0;
    double y = 0;
};

// The bonus run's library with the obstacles of `teki_setting` replaced by these, in this
// order; its other children (the dummy marker among them) stay.
scenario::EditedApp::Edit layout(std::vector<TekiPlace> places) {
    return [places = std::move(places)](rt::Json& symbols) {
        auto classOf = [&](const rt::Json& child) {
            auto symbol = symbols.find(child.value("symbol", ""));
            return symbol == symbols.end() ? std::string() : symbol->value("class", "");
        };
        rt::Json kept = rt::Json::array();
        for (const rt::Json& child : symbols["Stage30TekiSetting"]["children"])
            if (classOf(child).rfind(TekiKind::PACKAGE, 0) != 0) kept.push_back(child);
        for (std::size_t i = 0; i < places.size(); ++i) {
            std::string symbol;
            for (auto& [name, s] : symbols.items())
                if (s.value("class", "") == places[i].className) symbol = name;
            if (symbol.empty()) throw std::runtime_error("no symbol of class " + places[i].className);
            kept.push_back({{"name", "test_teki" + std::to_string(i)}, {"symbol", symbol}, {"x", places[i].x},
                            {"y", places[i].y}});
        }
        symbols["Stage30TekiSetting"]["children"] = kept;
    };
}

// An obstacle far out to the left, above the others: the topmost, which never scores.
TekiPlace farTopmost() { return {teki("TekiYurei"), -1000, 300}; }

std::shared_ptr<Teki> makeTeki(const std::string& className, double x, double y) {
    auto obj = rt::ClassRegistry::instance().create(className);
    auto t = std::dynamic_pointer_cast<Teki>(obj);
    if (!t) throw std::runtime_error(className + " is no obstacle");
    t->setX(x);
    t->setY(y);
    t->takeLayoutPlace();
    return t;
}

// One active frame as the run gives it: the rise, then the obstacle's own step.
void runFrame(Teki& t) {
    rt::Event e(rt::Event::ENTER_FRAME);
    t.setY(t.y() + S::SCROLL_SPEED);
    t.play_loop(e);
}

rt::TextField* textOf(rt::DisplayObject* clip) {
    auto* c = dynamic_cast<rt::DisplayObjectContainer*>(clip);
    return c ? c->child<rt::TextField>("_text") : nullptr;
}

// A press at the centre of an object and the frame that sees it held, held until release().
void press(scenario::GameRun& run, const rt::DisplayObject& obj) {
    rt::Rectangle b = obj.getBounds(obj.stage());
    run.run("press-at " + std::to_string(int(b.x + b.width / 2)) + " " + std::to_string(int(b.y + b.height / 2)) +
            "\nwait 1");
}
void release(scenario::GameRun& run) { run.run("release"); }

S& startRun(scenario::GameRun& run) {
    run.startStage(30);
    return run.stage<S>();
}

// The opening skipped by the tap area, the gate opened by a touch of the right button, up
// to the first game frame.
void toGame(scenario::GameRun& run, S& s) {
    run.run("tap @stage.tap_area");
    ASSERT_EQ(s.stageStat, S::STAGE_STAT_GAMETAIKI);
    press(run, *run.gameScene()->action1Ctrl->right_btn);
    release(run);
    ASSERT_EQ(s.stageStat, S::STAGE_STAT_GAMETAIKI2);
    ASSERT_TRUE(until(run, [&] { return s.stageStat == S::STAGE_STAT_GAME; }, 40));
}

bool untilState(scenario::GameRun& run, S& s, int stat, int max = MAX_RUN_TICKS) {
    return until(run, [&] { return s.stageStat == stat; }, max);
}

}  // namespace

// ---- The obstacles

TEST(Stage30, EveryKindIsBuiltAndTheShippedLayoutHoldsThemAll) {
    scenario::GameRun run;
    std::set<std::string> kinds;
    for (const TekiRule& r : TekiKind::rules()) kinds.insert(teki(r.kind));
    kinds.insert(TekiPresent::CLASS_NAME);
    EXPECT_EQ(kinds.size(), 60u);
    for (const std::string& k : kinds) {
        SCOPED_TRACE(k);
        auto t = makeTeki(k, 0, 0);
        EXPECT_TRUE(rt::ClassRegistry::instance().isInstance(*t, k));
        EXPECT_FALSE(t->visible());
        EXPECT_FALSE(t->_isActive());
        // One picture per timeline frame, the picture the only child.
        EXPECT_EQ(t->pictureNum(), t->totalFrames());
        EXPECT_EQ(t->numChildren(), 1);
    }
    auto car = makeTeki(teki("TekiCar"), 0, 0);
    EXPECT_FALSE(rt::ClassRegistry::instance().isInstance(*car, teki("TekiCat")));
    EXPECT_FALSE(rt::ClassRegistry::instance().isInstance(*car, teki("TekiCloud2")));

    S& s = startRun(run);
    std::set<std::string> laidOut;
    for (Teki* t : s.tekiVector) {
        laidOut.insert(t->className());
        EXPECT_FALSE(t->visible()) << "before the descent " << t->className();
    }
    EXPECT_EQ(laidOut, kinds);
    // Sorted by the tops of their bounds; the dummy marker is gone.
    for (std::size_t i = 1; i < s.tekiVector.size(); ++i)
        EXPECT_LE(s.tekiVector[i - 1]->getBounds(&s).y, s.tekiVector[i]->getBounds(&s).y);
    EXPECT_EQ(s.teki_setting->getChildByName("dummy"), nullptr);
}

TEST(Stage30, ObstaclePicturesPlacesAndSteps) {
    scenario::GameRun run;
    // Every picture stands at the top-left corner of the last frame's bounds.
    auto logo = makeTeki(teki("TekiLogo2"), 100, 200);
    EXPECT_EQ(logo->pictureNum(), 10);
    rt::Rectangle own = logo->getBounds(logo.get());
    EXPECT_DOUBLE_EQ(own.x, logo->getBitmapPoint().x);
    EXPECT_DOUBLE_EQ(own.y, logo->getBitmapPoint().y);
    EXPECT_EQ(own.width, logo->getCurrentBitmapdata()->width());

    logo->_set();
    EXPECT_EQ(logo->x(), 100);
    EXPECT_EQ(logo->y(), 200);
    EXPECT_TRUE(logo->visible());
    logo->_set(7, Teki::LAYOUT_POS);
    EXPECT_EQ(logo->x(), 7);
    EXPECT_EQ(logo->y(), 200);

    for (int i = 1; i < 10; ++i) logo->toNextFrame();
    EXPECT_EQ(logo->currentBdNo, 10);
    logo->toNextFrame();
    EXPECT_EQ(logo->currentBdNo, 10);
    EXPECT_EQ(logo->getCurrentBitmapdata(), logo->bitmapDataArray[10]);
    logo->toNextFrame(true);
    EXPECT_EQ(logo->currentBdNo, 1);

    auto yurei = makeTeki(teki("TekiYurei"), 0, 0);
    yurei->toNextFrame();
    yurei->toNextFrame(true);
    EXPECT_EQ(yurei->currentBdNo, 1);

    // The count runs only while active and survives a deactivation.
    rt::Event e(rt::Event::ENTER_FRAME);
    yurei->play_loop(e);
    EXPECT_EQ(yurei->cnt, 0);
    yurei->_set();
    yurei->play_loop(e);
    yurei->_del();
    yurei->play_loop(e);
    yurei->_set();
    EXPECT_EQ(yurei->cnt, 1);
}

TEST(Stage30, ObstacleKindsMoveAndAnimateByTheirRules) {
    scenario::GameRun run;
    const double left = Main::getInstance()->stdX;
    struct Case {
        const char* kind;
        double x, y;  // the layout place
        int frames;   // active frames run
        double dx, dy;  // the kind's own move in all (the rise left out)
        int picture;
    };
    const Case cases[] = {
        {"TekiBall", 300, 1000, 3, 0, 0, 1},           // below y 900: rides only
        {"TekiBall", 300, 600, 3, -1.2, -3, 2},        // above: up and left, a picture every 3
        {"TekiBird", 300, 400, 3, -30, -3, 2},
        {"TekiCar", 300, 700, 2, -24, 0, 1},
        {"TekiCar", left - 180, 700, 2, 0, 0, 1},      // at the visible area's edge less 180 it stops
        {"TekiCat", 300, 802, 1, -2, 0, 1},            // 799 after the rise
        {"TekiCat", 300, 803, 1, 0, 0, 1},
        {"TekiKatsura", 300, 600, 1, 0, -10, 1},
        {"TekiKatsura", 300, 500, 1, 0, -2, 1},
        {"TekiLogo1", 300, 500, 1, 0, 0, 1},           // not on its first active frame
        {"TekiLogo1", 300, 500, 3, 0, -2, 1},
        {"TekiBBA", 300, 5000, 120, 0, 0, 1},
        {"TekiBBA", 300, 5000, 184, 128, -147.2, 1},   // the 64 frames with cnt 121..184
        {"TekiMother", 300, 5000, 200, -128, -147.2, 1},
        {"TekiFather", 300, 5000, 250, 0, 98, 1},      // the 49 frames with cnt 151..199
        {"TekiKurage", 300, 1000, 5, 0, 0, 2},         // pictures at any y
        {"TekiKame", 300, 1000, 6, 0, 6, 3},
        {"TekiKasa1", 300, 500, 30, 0, 0, 4},          // once: stays on the last picture
        {"TekiLogo2", 300, 600, 200, 0, 0, 10},
        {"TekiLogo2", 300, 700, 4, 0, 0, 1},           // 697 is not above 650
        {"TekiMatsuo", 300, 1000, 8, 0, 0, 1},         // looping: 2, 3, 4, back to 1
        {"TekiKoucho", 300, 1000, 5, 0, -50, 2},
        {"TekiYurei", 300, 1000, 50, 0, 0, 1},
        {"TekiGorgle", 300, 1000, 10, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " from y " + std::to_string(int(c.y)) + ", " + std::to_string(c.frames) +
                     " frames");
        auto t = makeTeki(teki(c.kind), c.x, c.y);
        t->_set();
        for (int i = 0; i < c.frames; ++i) runFrame(*t);
        EXPECT_NEAR(t->x() - c.x, c.dx, 1e-6);
        EXPECT_NEAR(t->y() - c.y - S::SCROLL_SPEED * c.frames, c.dy, 1e-6);
        EXPECT_EQ(t->currentBdNo, c.picture);
    }
}

TEST(Stage30, HeriLatchesNiwatoriStopsAtItsLimitPresentLeaps) {
    scenario::GameRun run;
    // Once it has been above y 1320 on an active frame the helicopter flies on, wherever it is.
    auto heri = makeTeki(teki("TekiHeri"), 0, 1330);
    heri->_set();
    runFrame(*heri);
    EXPECT_EQ(heri->x(), 0);
    heri->setY(1322);
    runFrame(*heri);
    EXPECT_EQ(heri->x(), 3);
    heri->setY(3000);
    runFrame(*heri);
    EXPECT_EQ(heri->x(), 6);
    EXPECT_EQ(heri->currentBdNo, 3);

    // The hen runs left 5 px a frame until it is 500 px left of its layout place, then drifts.
    auto hen = makeTeki(teki("TekiNiwatori"), 600, 1000);
    hen->_set();
    for (int i = 0; i < 100; ++i) runFrame(*hen);
    EXPECT_EQ(hen->x(), 100);
    const double y = hen->y();
    const int picture = hen->currentBdNo;
    runFrame(*hen);
    EXPECT_EQ(hen->x(), 100);
    EXPECT_DOUBLE_EQ(hen->y(), y - 3 - 0.5);
    EXPECT_EQ(hen->currentBdNo, picture);

    auto present = std::dynamic_pointer_cast<TekiPresent>(makeTeki(TekiPresent::CLASS_NAME, 300, 1000));
    ASSERT_TRUE(present);
    present->_set();
    std::vector<double> ys{present->y()};
    for (int i = 0; i < 320; ++i) {
        runFrame(*present);
        ys.push_back(present->y());
        if (present->cnt == 130) {
            EXPECT_FALSE(present->toujouFlg);
        }
    }
    EXPECT_TRUE(present->toujouFlg);
    auto step = [&](int cnt) { return ys[std::size_t(cnt)] - ys[std::size_t(cnt) - 1] - S::SCROLL_SPEED; };
    const std::vector<std::pair<int, double>> leap = {{1, 0},     {100, 0},   {101, -12}, {124, -12}, {125, -10},
                                                      {126, -8},  {127, -6},  {128, -4},  {129, -2},  {131, -2},
                                                      {132, 3},   {239, 3},   {240, 0.5}, {299, 0.5}, {300, 0}};
    for (auto [cnt, d] : leap) EXPECT_DOUBLE_EQ(step(cnt), d) << "cnt " << cnt;
}

// ---- The effects

TEST(Stage30, EffectsRunTheirLivesOnce) {
    scenario::GameRun run;
    rt::Event e(rt::Event::ENTER_FRAME);
    auto picture = rt::Library::instance().bitmapData("IMG_KiraEffect");

    auto kira = rt::make<KiraEffect>(picture);
    kira->_set(0);
    const double s = kira->bitmap->scaleX();
    EXPECT_TRUE(std::set<double>({1.0 / 3, 2.0 / 5, 7.0 / 15, 8.0 / 15, 3.0 / 5, 2.0 / 3}).count(std::round(s * 1e9) / 1e9) ||
                std::abs(s * 15 - std::round(s * 15)) < 1e-9);
    EXPECT_NEAR(kira->bitmap->x(), -picture->width() * s / 2, 1e-9);
    double sumRise = 0;
    for (int f = 1; f <= 48; ++f) {
        const double x = kira->x();
        kira->play_loop(e);
        // With a hero step of 0 it only jitters.
        EXPECT_LE(std::abs(kira->x() - x), 1);
        sumRise += 2 + (f >= 24 ? f - 24 : 0);
        EXPECT_TRUE(kira->_isActive());
    }
    EXPECT_DOUBLE_EQ(kira->y(), -sumRise);
    EXPECT_LT(kira->alpha(), 0);  // shown fully transparent on its last frame
    kira->play_loop(e);
    EXPECT_FALSE(kira->_isActive());
    EXPECT_FALSE(kira->visible());
    // A hero step to the left drifts it right.
    kira->setX(0);
    kira->_set(4);
    for (int f = 0; f < 20; ++f) kira->play_loop(e);
    EXPECT_GE(kira->x(), -20);

    std::vector<std::shared_ptr<rt::BitmapData>> points = {picture, picture, picture};
    auto point = rt::make<PointEffect>();
    point->_init(points);
    EXPECT_EQ(point->getChildByName("dummy_mc"), nullptr);
    point->_set(3);
    EXPECT_FALSE(point->_isActive());
    point->_set(2);
    for (int f = 1; f <= 29; ++f) point->play_loop(e);
    EXPECT_DOUBLE_EQ(point->y(), 217.5);
    point->play_loop(e);
    EXPECT_DOUBLE_EQ(point->y(), 217.5);
    for (int f = 31; f <= 60; ++f) point->play_loop(e);
    EXPECT_DOUBLE_EQ(point->y(), 217.5 - 465);
    EXPECT_TRUE(point->_isActive());
    point->play_loop(e);
    EXPECT_FALSE(point->_isActive());

    auto bonus = rt::make<BonusEffect>();
    bonus->_set(-1);
    EXPECT_FALSE(bonus->_isActive());
    bonus->_set(15);
    EXPECT_EQ(textOf(bonus.get())->text(), "+15");
    EXPECT_DOUBLE_EQ(bonus->scaleX(), 0.5);
    for (double scale : {0.625, 0.75, 0.875, 1.0, 1.0}) {
        bonus->play_loop(e);
        EXPECT_DOUBLE_EQ(bonus->scaleX(), scale);
    }
    for (int f = 6; f <= 60; ++f) bonus->play_loop(e);
    EXPECT_NEAR(bonus->alpha(), 0, 1e-9);
    EXPECT_TRUE(bonus->_isActive());
    bonus->play_loop(e);
    EXPECT_FALSE(bonus->_isActive());
}

TEST(Stage30, FullPoolsShowNothingAndASparkleNotShownIsSilent) {
    scenario::GameRun run;
    S& s = startRun(run);
    for (int i = 0; i < S::KIRA_EFFECT_NUM; ++i) ASSERT_TRUE(s.setKiraEffect(100, 100, 0));
    const int seCnt = s.kasuriSeCnt;
    run.run("mark");
    EXPECT_FALSE(s.setKiraEffect(100, 100, 0));
    EXPECT_EQ(s.kasuriSeCnt, seCnt);
    run.run("expect-not sound op=play asset=KasuriSound");
    EXPECT_FALSE(s.setPointEffect(3, 0, 0));
    EXPECT_FALSE(s.setPointEffect(-1, 0, 0));
    for (int i = 0; i < S::POINT_EFFECT_NUM; ++i) ASSERT_TRUE(s.setPointEffect(i % 3, 0, 0));
    EXPECT_FALSE(s.setPointEffect(0, 0, 0));
    for (int i = 0; i < S::BONUS_EFFECT_NUM; ++i) ASSERT_TRUE(s.setBonusEffect(15, 0, 0));
    EXPECT_FALSE(s.setBonusEffect(15, 0, 0));
    // The run steps its effects in every state: 49 frames later the sparkles are free again.
    run.ticks(49);
    EXPECT_TRUE(s.setKiraEffect(100, 100, 0));
}

// ---- The opening and the control

TEST(Stage30, OpeningStatesGateAndFrameRate) {
    scenario::GameRun run;
    S& s = startRun(run);
    // The intro has closed: the title began on the frame the play scene's start flag showed.
    ASSERT_EQ(s.stageStat, S::STAGE_STAT_TITLE);
    EXPECT_TRUE(s.stageTitle_mc->visible());
    int title = s.stageCnt;  // frames of TITLE already run
    int ticks = 0;
    while (s.stageStat == S::STAGE_STAT_TITLE) run.ticks(1), ++ticks;
    EXPECT_EQ(title + ticks, 73);
    EXPECT_FALSE(s.stageTitle_mc2->visible());
    run.shot("title");
    ticks = 0;
    while (s.stageStat == S::STAGE_STAT_ENTER) {
        run.ticks(1), ++ticks;
        if (s.stageStat == S::STAGE_STAT_ENTER) {
            EXPECT_EQ(s.stageTitle_mc2->visible(), s.sh->y() > 370);
        }
    }
    EXPECT_EQ(ticks, 169);
    ASSERT_EQ(s.stageStat, S::STAGE_STAT_GAMETAIKI);
    EXPECT_EQ(s.sh->x(), 320);
    EXPECT_EQ(s.sh->y(), 390);
    EXPECT_TRUE(s.atari_mark->visible());
    EXPECT_EQ(s.stageTitle_mc2->currentFrameLabel(), "FRAME_CLOSED");
    EXPECT_EQ(s.stageTitle_mc->currentFrame(), s.stageTitle_mc->totalFrames());
    EXPECT_EQ(Main::getInstance()->fps, 30);
    EXPECT_TRUE(run.gameScene()->action1Ctrl->_isActive());
    run.shot("waiting");

    // Nothing happens until a button is held; in the gate's opening input does nothing.
    run.ticks(50);
    EXPECT_EQ(s.stageStat, S::STAGE_STAT_GAMETAIKI);
    press(run, *run.gameScene()->action1Ctrl->left_btn);
    ASSERT_EQ(s.stageStat, S::STAGE_STAT_GAMETAIKI2);
    ticks = 0;
    while (s.stageStat == S::STAGE_STAT_GAMETAIKI2) run.ticks(1), ++ticks;
    release(run);
    EXPECT_EQ(s.sh->x(), 320);  // held through the gate's opening, he has not moved
    EXPECT_EQ(s.stageStat, S::STAGE_STAT_GAME);
    EXPECT_EQ(s.stageTitle_mc2->currentFrame(), 29);
    EXPECT_EQ(ticks, 29 - 13);
    EXPECT_FALSE(s.stageTitle_mc->visible());
    EXPECT_TRUE(s.scrollFlg);
    EXPECT_EQ(s.scrollSpeed, -20);
    EXPECT_TRUE(s.para_mc->isPlaying());

    // A popup holds the run at 24 frames a second, its close gives the run's rate back.
    const int gameCnt = s.gameCnt;
    run.gameScene()->openMenuPop();
    run.ticks(20);
    EXPECT_EQ(Main::getInstance()->fps, 24);
    EXPECT_LE(s.gameCnt, gameCnt + 1);
    run.run("tap @popup:MenuPop..close_btn\nwait 30");
    EXPECT_EQ(Main::getInstance()->fps, 30);
    EXPECT_GT(s.gameCnt, gameCnt + 1);
}

TEST(Stage30, TheTapAreaSkipsTheOpeningAndTheWaitStartsTheTune) {
    struct Case {
        const char* name;
        int ticksBefore;
        int state;
    };
    const Case cases[] = {{"in_title", 5, S::STAGE_STAT_TITLE}, {"in_enter", 120, S::STAGE_STAT_ENTER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        S& s = startRun(run);
        run.ticks(c.ticksBefore);
        ASSERT_EQ(s.stageStat, c.state);
        run.run("tap @stage.tap_area");
        EXPECT_EQ(s.stageStat, S::STAGE_STAT_GAMETAIKI);
        EXPECT_EQ(s.stageTitle_mc->currentFrame(), s.stageTitle_mc->totalFrames());
        EXPECT_EQ(s.tap_area, nullptr);
        EXPECT_EQ(s.getChildByName("tap_area"), nullptr);
        EXPECT_EQ(s.sh->y(), 390);
    }
    // The wait starts the run's tune when the opening was skipped before the run's start
    // (nothing when it plays already).
    scenario::GameRun run;
    S& s = startRun(run);
    Main::getInstance()->soundMaster->playBGM(SoundMaster::BGM_Main1);
    run.run("mark");
    s.gameTaiki();
    run.run("expect sound op=play asset=Main2Sound");
    run.run("mark");
    s.gameTaiki();
    run.run("expect-not sound op=play asset=Main2Sound");
}

TEST(Stage30, SteeringStepsAndLimits) {
    scenario::EditedApp app("stage30.json", layout({farTopmost(), {teki("TekiYurei"), -1000, 9000}}));
    scenario::GameRun run(app);
    S& s = startRun(run);
    toGame(run, s);
    // Both held: left, then right, in the same frame.
    s.ctrl_left();
    s.ctrl_right();
    EXPECT_EQ(s.sh->x(), 320);
    EXPECT_EQ(s.sh->currentFrameLabel(), "FRAME_RIGHT");
    for (int i = 0; i < 200; ++i) s.ctrl_left();
    EXPECT_EQ(s.sh->x(), s.stageLeft);
    EXPECT_EQ(s.sh->currentFrameLabel(), "FRAME_LEFT");
    for (int i = 0; i < 200; ++i) s.ctrl_right();
    EXPECT_EQ(s.sh->x(), s.stageRight);
    // The hold control steps him on every frame it is held, after the stage's own frame.
    s.sh->setX(320);
    press(run, *run.gameScene()->action1Ctrl->left_btn);
    run.ticks(10);
    release(run);
    EXPECT_EQ(s.sh->x(), 320 - 4 * 11);
}

// ---- Scoring on short layouts

TEST(Stage30, DodgePointsByTheDistanceOfThePass) {
    struct Case {
        double dx;
        int points;
    };
    for (const Case& c : {Case{80, 10}, Case{-200, 5}, Case{159 + 40, 5}, Case{400, 1}, Case{-320, 1}}) {
        SCOPED_TRACE("obstacle " + std::to_string(int(c.dx)) + " px from the hero");
        scenario::EditedApp app("stage30.json", layout({farTopmost(), {teki("TekiTakarabako"), 320 + c.dx, 1400}}));
        scenario::GameRun run(app);
        S& s = startRun(run);
        toGame(run, s);
        ASSERT_TRUE(until(run, [&] { return s.tekiPomlaStatVector[1] == S::TEKI_POMLA_STAT_POMLAZUMI; }, 600));
        EXPECT_EQ(s.tekiPomlaKyoriVector[1], int(std::abs(c.dx)));
        EXPECT_EQ(run.gameScene()->score, 0);
        run.ticks(1);
        EXPECT_EQ(s.tekiPomlaStatVector[1], S::TEKI_POMLA_STAT_DISPPOINT);
        EXPECT_EQ(run.gameScene()->score, c.points);
        EXPECT_EQ(std::count_if(s.pointEffectVector.begin(), s.pointEffectVector.end(),
                                [](auto& p) { return p->_isActive(); }),
                  1);
        EXPECT_FALSE(s.tekiKasuriVector[1]);
    }
}

TEST(Stage30, TheTopmostObstacleNeverScores) {
    // Topmost, grazing on its way past the hero: sparks and sounds, no points.
    scenario::EditedApp app("stage30.json", layout({{teki("TekiTakarabako"), 320 + 66, 1000}, {teki("TekiYurei"), -1000, 9000}}));
    scenario::GameRun run(app);
    S& s = startRun(run);
    toGame(run, s);
    ASSERT_TRUE(until(run, [&] { return s.tekiVector[0]->getBounds(&s).bottom() < 300; }, 400));
    EXPECT_TRUE(s.tekiKasuriVector[0]);
    EXPECT_EQ(run.gameScene()->score, 0);
    EXPECT_EQ(s.stageStat, S::STAGE_STAT_GAME);
}

TEST(Stage30, GrazeBonusSparklesAndSounds) {
    enum class Move { Still, OneStepAway };
    struct Case {
        const char* name;
        Move move;
        int bonus;
    };
    for (const Case& c : {Case{"standing_still", Move::Still, 45}, Case{"one_step_away", Move::OneStepAway, 105}}) {
        SCOPED_TRACE(c.name);
        // Its left edge 14.5 px right of the hero: inside the graze box, outside the hit box.
        scenario::EditedApp app("stage30.json", layout({farTopmost(), {teki("TekiTakarabako"), 320 + 66, 1400}}));
        scenario::GameRun run(app);
        S& s = startRun(run);
        toGame(run, s);
        ASSERT_TRUE(until(run, [&] { return s.tekiKasuriVector[1]; }, 600));
        // One graze frame: three sparkles at the graze point, three graze sounds, the first of
        // the run SE_Kasuri2.
        EXPECT_EQ(s.kasuriSeCnt, 4);
        EXPECT_EQ(std::count_if(s.kiraEffectVector.begin(), s.kiraEffectVector.end(),
                                [](auto& k) { return k->_isActive(); }),
                  3);
        run.shot(std::string(c.name) + "_graze");
        if (c.move == Move::OneStepAway) s.ctrl_left();
        ASSERT_TRUE(until(run, [&] { return s.tekiPomlaStatVector[1] == S::TEKI_POMLA_STAT_POMLAZUMI; }, 100));
        EXPECT_EQ(run.gameScene()->score, c.bonus);
        auto active = std::find_if(s.bonusEffectVector.begin(), s.bonusEffectVector.end(),
                                   [](auto& b) { return b->_isActive(); });
        ASSERT_NE(active, s.bonusEffectVector.end());
        EXPECT_EQ((*active)->point, c.bonus);
        run.ticks(1);
        EXPECT_EQ(run.gameScene()->score, c.bonus + 10);
        EXPECT_EQ(s.stageStat, S::STAGE_STAT_GAME);
    }
}

TEST(Stage30, AGrazeOnTheFirstGameFrameTakesTheHeroXAsItsStep) {
    // Laid out level with the hero: active at its layout place on game frame 0.
    scenario::EditedApp app("stage30.json", layout({farTopmost(), {teki("TekiTakarabako"), 320 + 66, 390}}));
    scenario::GameRun run(app);
    S& s = startRun(run);
    toGame(run, s);
    run.ticks(1);
    ASSERT_TRUE(s.tekiKasuriVector[1]);
    EXPECT_EQ(s.shKasuriSpeedVector[1], 320);
    EXPECT_EQ(s.tekiKasuriSpeedVector[1], 0);
}

TEST(Stage30, TransparentPixelsNeitherCrashNorGraze) {
    // The ghost's picture is wider than its body (its caption's box): the hero's right hit and
    // graze points pass through the picture's rectangle, but only where nothing is drawn.
    scenario::EditedApp app("stage30.json", layout({farTopmost(), {teki("TekiYurei"), 320 + 70, 1400}}));
    scenario::GameRun run(app);
    S& s = startRun(run);
    toGame(run, s);
    Teki* ghost = s.tekiVector[1];
    const auto& picture = ghost->getCurrentBitmapdata();
    const rt::Point offset = ghost->getBitmapPoint();
    EXPECT_LT(offset.x, -59);  // the hit points' x, 59 px left of the ghost's, lies in its picture
    EXPECT_EQ(picture->getPixel32(1, picture->height() / 2) >> 24, 0u);
    EXPECT_GT(picture->getPixel32(picture->width() / 2, picture->height() / 2) >> 24, 0u);
    ASSERT_TRUE(until(run, [&] { return s.tekiPomlaStatVector[1] == S::TEKI_POMLA_STAT_DISPPOINT; }, 600));
    EXPECT_EQ(s.stageStat, S::STAGE_STAT_GAME);
    EXPECT_FALSE(s.tekiKasuriVector[1]);
    EXPECT_EQ(run.gameScene()->score, 10);
}

TEST(Stage30, ACrashEndsTheFrameTheRunAndKeepsABeatenHighScore) {
    // A 10-point pass, then a crash on an obstacle straight below the hero, then one after it
    // in layout order that must not move on the crash frame.
    scenario::EditedApp app("stage30.json", layout({farTopmost(), {teki("TekiTakarabako"), 320 + 100, 1400},
                       {teki("TekiTakarabako"), 320, 1700}, {teki("TekiYurei"), 600, 1720}}));
    scenario::GameRun run(app);
    S& s = startRun(run);
    EXPECT_EQ(StatusManager::getInstance()->hiscore(), 0);
    toGame(run, s);
    double lastY = 0;
    for (int i = 0; i < 800 && s.stageStat == S::STAGE_STAT_GAME; ++i) {
        lastY = s.tekiVector[3]->y();
        run.ticks(1);
    }
    ASSERT_EQ(s.stageStat, S::STAGE_STAT_GAMEOVER);
    EXPECT_EQ(s.tekiVector[3]->y(), lastY);
    EXPECT_FALSE(s.sh->visible());
    EXPECT_TRUE(s.sh_gameover->visible());
    EXPECT_EQ(run.gameScene()->score, 10);
    EXPECT_TRUE(run.gameScene()->hiscoreFlg);
    EXPECT_EQ(StatusManager::getInstance()->hiscore(), 10);
    EXPECT_FALSE(run.gameScene()->action1Ctrl->_isActive());
    run.shot("crash");
    int ticks = 0;
    while (run.endEvents() == 0) run.ticks(1), ++ticks;
    EXPECT_EQ(ticks, 49);
    EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
    EXPECT_EQ(run.endEvents(), 1);
    EXPECT_EQ(StatusManager::getInstance()->hiscore(), 10);
    run.shot("gameover");
}

TEST(Stage30, AnEmptyLayoutLandsAtOnce) {
    scenario::EditedApp app("stage30.json", layout({}));
    scenario::GameRun run(app);
    S& s = startRun(run);
    toGame(run, s);
    run.ticks(1);
    EXPECT_EQ(s.stageStat, S::STAGE_STAT_GAMECLEAR);
    EXPECT_FALSE(s.atari_mark->visible());
}

// ---- The shipped run, and the landing from the select screen's bonus page

TEST(Stage30, StandingStillInTheShippedRunCrashes) {
    scenario::GameRun run;
    S& s = startRun(run);
    toGame(run, s);
    run.ticks(60);
    run.shot("descent");
    ASSERT_TRUE(untilState(run, s, S::STAGE_STAT_GAMEOVER));
    run.ticks(10);
    run.shot("crash");
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
    EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
}

TEST(Stage30, LandingFromTheBonusPageSavesAndShowsTheHighScore) {
    scenario::EditedApp app("stage30.json", layout({farTopmost(), {teki("TekiTakarabako"), 320 + 100, 1400}}));
    scenario::GameRun run(app);
    StatusManager* stm = StatusManager::getInstance();
    for (int n = 0; n < 30; ++n) stm->saveStageClearData(n), stm->saveStageClearAtTitleScene(n);
    stm->saveStageReleaseData(30);
    stm->saveStageReleaseAtTitleScene(30);
    stm->selectStageNo(30);
    stm->howToPlayFlg(true);
    run.ticks(2);
    run.restart();
    stm = StatusManager::getInstance();
    scenario::flow::toSelectPage(run);
    scenario::flow::playFromSelectPage(run, 30);
    S& s = run.stage<S>();
    toGame(run, s);
    ASSERT_TRUE(untilState(run, s, S::STAGE_STAT_GAMECLEAR, 800));
    EXPECT_EQ(run.gameScene()->score, 10);
    ASSERT_TRUE(untilState(run, s, S::STAGE_STAT_END, 400));
    EXPECT_EQ(s.sh->x(), 320);
    EXPECT_EQ(s.sh->y(), 645);
    EXPECT_EQ(s.para_mc->alpha(), 0);
    // The result: with a new high score the clear comes at count 168.
    ASSERT_TRUE(until(run, [&] { return s.stageCnt == 121; }, 200));
    EXPECT_EQ(textOf(s.score_board)->text(), "SCORE:10");
    EXPECT_EQ(textOf(s.hiscore_board)->text(), "HISCORE:0");
    ASSERT_TRUE(until(run, [&] { return s.stageCnt == 150; }, 40));
    EXPECT_EQ(textOf(s.toHiscore_mc->getChildByName("_in"))->text(), "HISCORE:10");
    EXPECT_FALSE(s.score_board->visible());
    EXPECT_FALSE(s.hiscore_board->visible());
    run.shot("result");
    EXPECT_EQ(run.endEvents(), 0);
    ASSERT_TRUE(until(run, [&] { return s.stageCnt == 169; }, 40));
    EXPECT_EQ(run.endEvent(), "EVENT_CLEAR");
    EXPECT_EQ(stm->hiscore(), 10);
    // The play scene's way back to the title, then the bonus page shows the high score.
    run.run("until @scene.title_btn max 60\nwait 5\ntap @scene.title_btn");
    EXPECT_EQ(Main::getInstance()->fps, 24);
    ASSERT_TRUE(until(run, [&] { return scenario::flow::title(run) != nullptr; }, 1200));
    TitleScene& title = scenario::flow::title(run)->mode == TitleScene::MODE_TITLE
                            ? scenario::flow::toSelectPage(run)
                            : scenario::flow::untilSelectTakesTaps(run);
    auto* bonus = dynamic_cast<SelectPanel5*>(title.panelArr[std::size_t(title.getPanelIndex(30))].get());
    ASSERT_NE(bonus, nullptr);
    ASSERT_NE(bonus->haikeiBitmapData, nullptr);
    run.shot("bonus_page");

    // Again, without beating it: the clear comes at count 132 and both boards stay.
    scenario::flow::playFromSelectPage(run, 30);
    S& again = run.stage<S>();
    toGame(run, again);
    ASSERT_TRUE(untilState(run, again, S::STAGE_STAT_END, 1200));
    ASSERT_TRUE(until(run, [&] { return again.stageCnt == 132; }, 200));
    const int ends = run.endEvents();
    run.ticks(1);
    EXPECT_EQ(run.endEvents(), ends + 1);
    EXPECT_TRUE(again.score_board->visible());
    EXPECT_TRUE(again.hiscore_board->visible());
    EXPECT_EQ(textOf(again.hiscore_board)->text(), "HISCORE:10");
    EXPECT_EQ(stm->hiscore(), 10);
}
