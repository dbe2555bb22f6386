#pragma once
// A stage for the play scene's tests, registered by the test bench only (it never ships in
// the game's class registry), and the bench itself: a save state on temporary files, master
// tables of forty stages whose first select-order numbers and the bonus run are test stages,
// and recording doubles for the popups and controls that the scene's table holds.
//
// Test stages have custom numbers no real stage uses:
//   select 0 -> PomlaStage35: one page, display area [-120, 760]
//   select 1 -> PomlaStage36: three pages, [-120, 2040], one colour per page
//   select 2 -> PomlaStage37: pages -1 to 0, [-760, 760]
//   select 3 -> PomlaStage38: pages 0 to 1, [-120, 1400]
//   select 39 (the last) -> PomlaStage39: the bonus run, STAGE_FPS 30
// Each has a playing clip `anim_mc`, a stopped clip `still_mc`, and `box_mc` holding a
// playing `inner_mc`; stage 35 has three cards (card numbers 0 to 2), 36 one (3).
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "play/GameScene.h"
#include "pomlastage/IFPomlaStage.h"
#include "popups/PopUp.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"

class StatusManager;

namespace testbench {

// What the doubles did, in order: "stage loop", "ctrl0 loop", "MenuPop toHaimen", ...
std::vector<std::string>& callLog();
int count(const std::string& line);

class TestStage : public IFPomlaStage {
public:
    TestStage(const std::string& className, Main* main, GameScene* scene, int fps);

    void _start() override;
    void play_loop(rt::Event& event) override;
    void _remove() override;
    bool useItem(int itemNo, int x, int y) override;
    void ctrl_right() override;
    void ctrl_left() override;
    int stageFps() const override { return fps; }

    void clear();
    void gameover();
    rt::MovieClip* clip(const std::string& name) const { return part<rt::MovieClip>(name); }

    Main* main;
    GameScene* scene;
    int fps;
    int loops = 0;
    std::vector<bool> startFlgSeen;  // GameScene::stageStartFlg at each play_loop
    bool acceptDrops = false;
    std::vector<std::tuple<int, int, int>> drops;
    bool playingAtRemove = false;  // whether any clip inside still played at _remove
    std::function<void()> onLoop;
};

template <int N, int Fps = 0>
class TestStageN : public TestStage {
public:
    TestStageN(Main* main, GameScene* scene) : TestStage(IFPomlaStage::stageClassName(N), main, scene, Fps) {}
};

// A popup of one slot of the scene's table: it reports to the scene as the popups do and
// takes every input an opener may hand it.
class TestPop : public PopUp {
public:
    TestPop(int slot, Main* main, GameScene* scene);

    void _init() override;
    void _remove() override;
    void play_loop(rt::Event& event) override;
    bool _isActive() override;
    void toHaimen() override;
    void toSaizenmen() override;
    void _reload() { ++reloads; }
    void setCollectionNoVector(const std::vector<int>& v) { collectionNoVector = v; }

    std::string name() const { return GameScene::POPUP_CLASS_NAMES[slot]; }
    GameScene* gameScene() const;

    int slot;
    // Closing counts as active (the menu, hint and item-get popups).
    bool activeWhileClosing = false;
    // Opened steps before the popup asks the scene to close it (-1: it stays); the intro's
    // course: 60 counted steps, then the close on the next.
    int autoCloseAfter = -1;
    int dispCnt = 0;
    int stageNo = -1;
    int itemNo = -1;
    int hintNo = -1;
    int collectionNo = -1;
    std::vector<int> collectionNoVector;
    std::shared_ptr<rt::BitmapData> bitmapdata;
    int reloads = 0;

protected:
    void call_opened() override;
    void call_closed() override;
};

template <int I>
class TestPopAt : public TestPop {
public:
    TestPopAt(Main* main, GameScene* scene) : TestPop(I, main, scene) {}
    TestPopAt(Main* main, GameScene* scene, int stageNo) : TestPop(I, main, scene) { builtWithStageNo = stageNo; }
    int builtWithStageNo = -1;
};

// A control of one slot: logs its calls; as the item panel it holds up to five items.
class TestCtrl : public rt::MovieClip {
public:
    explicit TestCtrl(int slot) : slot(slot) {}
    void _init(Main* main, GameScene* scene);
    void _remove() { note("_remove"); }
    // Like the hold-button control, it sends a held direction to the scene on its step.
    void play_loop(rt::Event&);
    void _open() { note("_open"); }
    void _close() { note("_close"); }
    bool _add(unsigned itemNo);
    bool _del(unsigned itemNo);
    void _unlock() { note("_unlock"); }

    int slot;
    GameScene* scene = nullptr;
    std::vector<unsigned> items;
    bool holdLeft = false;

private:
    void note(const std::string& what) const;
};

template <int I>
class TestCtrlAt : public TestCtrl {
public:
    TestCtrlAt() : TestCtrl(I) {}
};

// The bench: a fresh application object with its managers before each test, the scene's
// class tables emptied (and given back afterwards), nothing built yet.
class GameSceneBench : public rt::test::PlayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Test popups into these slots, test controls into these.
    void usePopups(const std::set<int>& slots);
    void useCtrls(const std::set<int>& slots);
    // Builds the play scene for a select-order number and puts it on the application clip.
    GameScene& build(int selectNo, bool retry = false);
    GameScene& buildAndStart(int selectNo, bool retry = false);

    TestStage& stage() const { return static_cast<TestStage&>(*scene->pomlaStage); }
    TestPop* pop(int slot) const { return static_cast<TestPop*>(scene->popup(slot)); }
    TestCtrl* ctrl(int slot) const;
    // Ticks until the popup has finished opening, or closing.
    void stepUntilOpened(TestPop& p, int maxTicks = 100);
    void stepUntilClosed(TestPop& p, int maxTicks = 100);

    static constexpr int BONUS_SELECT_NO = 39;
    static constexpr int STAGE_COUNT = 40;

    testsupport::TempFolder storage, app;
    std::shared_ptr<Main> main;
    StatusManager* stm = nullptr;
    std::shared_ptr<GameScene> scene;

private:
    std::array<std::optional<GameScene::PopupClass>, GameScene::POPUP_NUM> savedPopups_;
    std::array<std::optional<GameScene::CtrlClass>, GameScene::CTRL_NUM> savedCtrls_;
};

}  // namespace testbench
