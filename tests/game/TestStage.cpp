#include "TestStage.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "BareMain.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "com/umeng/UMeng.h"
#include "device/Capabilities.h"
#include "device/ExtensionRegistry.h"
#include "device/NativeApplication.h"
#include "display/Library.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "media/SoundLibrary.h"
#include "player/AutomationRoots.h"
#include "storage/File.h"
#include "system/MyClickManager.h"
#include "system/MySqlLite.h"

namespace testbench {

// One log shared by the whole process and created on the first call. It outlives a test, which is
// why SetUp clears it.
std::vector<std::string>& callLog() {
    static std::vector<std::string> log;
    return log;
}

// Counts entries equal to the whole line, so "stage loop" does not match "ctrl0 loop".
int count(const std::string& line) { return int(std::count(callLog().begin(), callLog().end(), line)); }

// ---- The stage.

TestStage::TestStage(const std::string& className, Main* main, GameScene* scene, int fps)
    : IFPomlaStage(className), main(main), scene(scene), fps(fps) {
    stop();
    // still_mc uses the same eight-frame symbol as anim_mc; stopping it here gives tests one
    // stopped and one running clip to compare.
    if (auto* still = clip("still_mc")) still->stop();
    // The area is a black rectangle wider than the pages, so it must be hidden for the page
    // colours to show.
    if (auto* area = getChildByName("display_area")) area->setVisible(false);
}

void TestStage::_start() { callLog().push_back("stage _start"); }

void TestStage::play_loop(rt::Event&) {
    ++loops;
    // Sampled before onLoop runs, so a callback that changes the scene cannot alter the value
    // recorded for this step.
    startFlgSeen.push_back(scene->stageStartFlg());
    callLog().push_back("stage loop");
    if (onLoop) onLoop();
}

namespace {
// Searches depth first. A child that is not playing is still searched as a container, which is how
// inner_mc inside box_mc is found.
bool anyPlaying(rt::DisplayObjectContainer& c) {
    for (auto& child : c.childrenSnapshot()) {
        if (auto* mc = child->asMovieClip(); mc && mc->isPlaying()) return true;
        if (auto* cc = child->asContainer(); cc && anyPlaying(*cc)) return true;
    }
    return false;
}
}  // namespace

void TestStage::_remove() {
    // Taken at the moment of removal, so a test can tell whether the clips inside had been stopped
    // by then. The stage's own timeline is not part of the answer.
    playingAtRemove = anyPlaying(*this);
    callLog().push_back("stage _remove");
}

// Records the drop whether or not it is accepted; acceptDrops decides just the answer.
bool TestStage::useItem(int itemNo, int x, int y) {
    drops.emplace_back(itemNo, x, y);
    return acceptDrops;
}

void TestStage::ctrl_right() { callLog().push_back("stage ctrl_right"); }
void TestStage::ctrl_left() { callLog().push_back("stage ctrl_left"); }

void TestStage::clear() {
    rt::Event e(GameScene::EVENT_CLEAR);
    dispatchEvent(e);
}

void TestStage::gameover() {
    rt::Event e(GameScene::EVENT_GAMEOVER);
    dispatchEvent(e);
}

// ---- The popup.

TestPop::TestPop(int slot, Main* main, GameScene* scene) : PopUp("", main, scene, 0.5, 0.5), slot(slot) {
    // As the real ones: the stepped popups count as active while closing; the intro is opaque
    // at once, stays 60 counted steps and asks to be closed on the next.
    activeWhileClosing = slot == GameScene::POP_MENU || slot == GameScene::POP_HINT || slot == GameScene::POP_ITEMGET;
    if (slot == GameScene::POP_STAGETITLE) {
        fadeType = FADE_TYPE_CLOSE;
        autoCloseAfter = 60;
    }
}

GameScene* TestPop::gameScene() const { return dynamic_cast<GameScene*>(scene); }

void TestPop::_init() { callLog().push_back(name() + " _init"); }
void TestPop::_remove() { callLog().push_back(name() + " _remove"); }

// stat is read after the base step, so a step that completes the opening is counted too. With a
// limit of 60, dispCnt goes from 0 to 60 in 60 steps and the 61st asks the scene to close.
void TestPop::play_loop(rt::Event& event) {
    PopUp::play_loop(event);
    if (stat != STAT_OPENED || autoCloseAfter < 0) return;
    if (dispCnt < autoCloseAfter) ++dispCnt;
    else gameScene()->closePopUp(this);
}

bool TestPop::_isActive() { return activeWhileClosing ? stat != STAT_CLOSED : PopUp::_isActive(); }

void TestPop::toHaimen() { callLog().push_back(name() + " toHaimen"); }
void TestPop::toSaizenmen() { callLog().push_back(name() + " toSaizenmen"); }

// The counter restarts on every opening, so a reopened popup stays for its full time again.
void TestPop::call_opened() {
    PopUp::call_opened();
    dispCnt = 0;
    gameScene()->call_popupOpened(this);
}

// The scene hears of the closing before checkHowToPlay runs, so that check comes after the intro
// has been reported closed.
void TestPop::call_closed() {
    PopUp::call_closed();
    gameScene()->call_popupClosed(this);
    // As the intro does once it has closed.
    if (slot == GameScene::POP_STAGETITLE) gameScene()->checkHowToPlay();
}

// ---- The control.

void TestCtrl::_init(Main*, GameScene* s) {
    scene = s;
    note("_init");
}

// The log entry comes first, so "loop" stands ahead of whatever the scene logs in answer to the
// held direction.
void TestCtrl::play_loop(rt::Event&) {
    note("loop");
    if (holdLeft) scene->ctrl_left();
}

// A sixth item is refused and the list stays as it was. The same number may be held twice.
bool TestCtrl::_add(unsigned itemNo) {
    if (items.size() >= 5) return false;
    items.push_back(itemNo);
    return true;
}

// Logged before the search, so a failed removal leaves a line too. Of equal numbers just the first
// is erased.
bool TestCtrl::_del(unsigned itemNo) {
    note("_del " + std::to_string(itemNo));
    auto it = std::find(items.begin(), items.end(), itemNo);
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

void TestCtrl::note(const std::string& what) const { callLog().push_back("ctrl" + std::to_string(slot) + " " + what); }

// ---- Classes, tables and library.

namespace {

void registTestStages() {
    IFPomlaStage::registStage<TestStageN<35>>(IFPomlaStage::stageClassName(35));
    IFPomlaStage::registStage<TestStageN<36>>(IFPomlaStage::stageClassName(36));
    IFPomlaStage::registStage<TestStageN<37>>(IFPomlaStage::stageClassName(37));
    IFPomlaStage::registStage<TestStageN<38>>(IFPomlaStage::stageClassName(38));
    IFPomlaStage::registStage<TestStageN<39, 30>>(IFPomlaStage::stageClassName(39));
}

// popupClassOf needs the slot as a template argument, so the fold expands over all slots at
// compile time while the run-time set picks the ones to register.
template <int... I>
void registPopups(std::integer_sequence<int, I...>, const std::set<int>& slots) {
    ((slots.count(I) ? GameScene::registPopupClass(I, GameScene::popupClassOf<I, TestPopAt<I>>()) : void()), ...);
}

// Puts a carriage return between rows and none after the last: "A", "B" becomes "A\rB".
std::string rows(const std::vector<std::string>& r) {
    std::string out;
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "\r" : "") + r[i];
    return out;
}

// Both the last select number and the custom number of the stage it leads to.
constexpr int BONUS = 39;

Pro::Texts tables() {
    std::vector<std::string> names, order, hints;
    // Makes forty rows. In the order column, 0 to 3 give 35 to 38, 4 to 38 give 0 to 34, and 39
    // gives 39, so each custom number appears once.
    for (int n = 0; n < BONUS + 1; ++n) {
        names.push_back("ステージ" + std::to_string(n));
        // The test stages first and last; the others are never built.
        order.push_back(std::to_string(n < 4 ? 35 + n : n == BONUS ? BONUS : n - 4));
        hints.push_back("h1,h2,h3");
    }
    // The last table has three rows for stage 35 and one for 36. testLibrary draws card icons for
    // the same four, so change both together.
    return {rows({"A", "B", "C"}), rows(names), rows(order), rows(hints),
            rows({"35,card0,1,0,x", "35,card1,2,2,y", "35,card2,3,2,w", "36,card3,1,1,z"})};
}

// A file that cannot be opened gives an empty string here, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The entry ends in a comma so that entries can be strung together; testLibrary drops the final
// one.
std::string picture(const std::string& name) {
    return "\"" + name + R"(": { "bitmap": true, "w": 10, "h": 10, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10, "fill": "#3366cc" } ] },)";
}

// Writes two symbols, the area and the stage that places it. The area is drawn from 0 and shifted
// by areaLeft, so -120 with width 880 spans -120 to 760.
std::string stageSymbol(int n, double areaLeft, double areaWidth, const std::string& pages) {
    std::ostringstream s;
    s << "\"TestArea" << n << "\": { \"frames\": 1, \"art\": [ { \"shape\": \"rect\", \"x\": 0, \"y\": 0, \"w\": "
      << areaWidth << ", \"h\": 1120, \"fill\": \"#000000\" } ] },";
    s << "\"TestStage" << n << "\": { \"class\": \"pomlastage.PomlaStage" << n << "\", \"frames\": 1, \"art\": [ "
      << pages << " ], \"children\": [ "
      << "{ \"name\": \"display_area\", \"symbol\": \"TestArea" << n << "\", \"x\": " << areaLeft << " }, "
      << R"({ "name": "anim_mc", "symbol": "TestAnim", "x": 100, "y": 100 },
            { "name": "still_mc", "symbol": "TestAnim", "x": 200, "y": 100 },
            { "name": "box_mc", "symbol": "TestBox", "x": 300, "y": 100 } ] },)";
    return s.str();
}

// Pages are 640 wide and the index may be negative: page -1 covers -640 to 0, page 2 covers 1280
// to 1920.
std::string page(int i, const char* colour) {
    return "{ \"shape\": \"rect\", \"x\": " + std::to_string(640 * i) +
           ", \"y\": 0, \"w\": 640, \"h\": 1120, \"fill\": \"" + colour + "\" }";
}

std::string testLibrary() {
    std::string s = R"({ "symbols": {
      "TestAnim": { "frames": 8, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 20, "h": 20, "fill": "#ff0000" } ] },
      "TestBox": { "frames": 1, "children": [ { "name": "inner_mc", "symbol": "TestAnim" } ] },)";
    // Each area is its pages plus 120 on either side: three pages give 3 * 640 + 240 = 2160, two
    // give 1520.
    s += stageSymbol(35, -120, 880, page(0, "#ff0000"));
    s += stageSymbol(36, -120, 2160, page(0, "#ff0000") + ", " + page(1, "#00ff00") + ", " + page(2, "#0000ff"));
    s += stageSymbol(37, -760, 1520, page(-1, "#ffff00") + ", " + page(0, "#ff0000"));
    s += stageSymbol(38, -120, 1520, page(0, "#ff0000") + ", " + page(1, "#00ff00"));
    s += stageSymbol(39, -120, 880, page(0, "#ff00ff"));
    for (const char* item : {"A", "B", "C"}) s += picture(BitmapDataMaster::itemIconName(item));
    for (int n = 0; n <= BONUS; ++n) s += picture(BitmapDataMaster::stageIconName(n));
    for (int r = 0; r < 3; ++r) s += picture(BitmapDataMaster::dataIconNoneName(r)) + picture(BitmapDataMaster::dataIconWakuName(r));
    for (auto [stage, index] : {std::pair{35, 0}, {35, 1}, {35, 2}, {36, 0}})
        s += picture(BitmapDataMaster::dataIconName(stage, index));
    // New symbols belong before the pop_back and must end in one comma, because JSON allows none
    // before the closing brace.
    s += picture(BitmapDataMaster::TWEET_ICON_NAME);
    s.pop_back();  // the last comma
    return s + "} }";
}

void resetServices() {
    StatusManager::forgetInstance();
    MySqlLite::forgetAll();
    UMeng::resetInstance();
    rt::ExtensionRegistry::reset();
    rt::File::resetSettings();
    rt::Capabilities::reset();
    rt::NativeApplication::reset();
}

}  // namespace

// ---- The bench.

void GameSceneBench::SetUp() {
    PlayerTest::SetUp();
    // Resetting comes before the folders and the free space are set, so the settings below are the
    // ones in force.
    resetServices();
    rt::File::setStorageFolder(storage.path());
    rt::File::setAppFolder(app.path());
    rt::File::setFaults({.freeSpace = 1'000'000'000});
    const std::string library = std::string(PIPORAKKA_APP_DIR) + "/assets/library/";
    rt::Library::instance().loadText("gamescene.json", readFile(library + "gamescene.json"));
    rt::Library::instance().loadText("scene.json", readFile(library + "scene.json"));
    rt::Library::instance().loadText("teststages.json", testLibrary());
    rt::SoundLibrary::instance().clear();
    rt::SoundLibrary::instance().loadFile(std::string(PIPORAKKA_APP_DIR) + "/assets/sounds.json");
    registTestStages();
    // An empty optional records that the slot had no class, which TearDown needs to know to leave
    // it empty again.
    for (int i = 0; i < GameScene::POPUP_NUM; ++i) {
        savedPopups_[i] = GameScene::popupClass(i);
        GameScene::unregistPopupClass(i);
    }
    for (int i = 0; i < GameScene::CTRL_NUM; ++i) {
        savedCtrls_[i] = GameScene::ctrlClass(i);
        GameScene::unregistCtrlClass(i);
    }
    callLog().clear();

    // Made once the folders and services are ready. stm is a plain pointer copied from main and
    // owns nothing.
    main = makeBareMain(*player, tables());
    stm = main->stm;
}

void GameSceneBench::TearDown() {
    // A test may end without having built a scene, or after taking it off its parent, so both are
    // checked.
    if (scene) {
        scene->_remove();
        scene->_delete();
        if (scene->parent()) scene->parent()->removeChild(scene.get());
        scene.reset();
    }
    main->sceneController.reset();
    player->setDocument(nullptr);
    main.reset();
    for (int i = 0; i < GameScene::POPUP_NUM; ++i) {
        // Slots that were empty before the test are emptied again, so no double stays registered
        // for later suites.
        if (savedPopups_[i]) GameScene::registPopupClass(i, *savedPopups_[i]);
        else GameScene::unregistPopupClass(i);
    }
    for (int i = 0; i < GameScene::CTRL_NUM; ++i) {
        if (savedCtrls_[i]) GameScene::registCtrlClass(i, *savedCtrls_[i]);
        else GameScene::unregistCtrlClass(i);
    }
    rt::AutomationRoots::instance().clear();
    rt::SoundLibrary::instance().clear();
    resetServices();
    PlayerTest::TearDown();
}

// Slots left out of the set keep what they have, so calls add up.
void GameSceneBench::usePopups(const std::set<int>& slots) {
    registPopups(std::make_integer_sequence<int, GameScene::POPUP_NUM>{}, slots);
}

// Handles two slots and ignores other numbers. The template index sets the log prefix, ctrl0 for
// the item slot and ctrl1 for the action slot.
void GameSceneBench::useCtrls(const std::set<int>& slots) {
    if (slots.count(GameScene::CTRL_ITEM))
        GameScene::registCtrlClass(GameScene::CTRL_ITEM, GameScene::ctrlClassOf<GameScene::CTRL_ITEM, TestCtrlAt<0>>());
    if (slots.count(GameScene::CTRL_ACTION1))
        GameScene::registCtrlClass(GameScene::CTRL_ACTION1,
                                   GameScene::ctrlClassOf<GameScene::CTRL_ACTION1, TestCtrlAt<1>>());
}

// The selected stage and the retry flag are stored before the scene is made, so its constructor
// can already read them.
GameScene& GameSceneBench::build(int selectNo, bool retry) {
    stm->selectStageNo(std::uint32_t(selectNo));
    main->retryFlg = retry;
    scene = rt::make<GameScene>();
    main->addChild(scene);
    return *scene;
}

GameScene& GameSceneBench::buildAndStart(int selectNo, bool retry) {
    build(selectNo, retry);
    scene->_start();
    return *scene;
}

// The cast holds just for slots filled through useCtrls; a slot without a control gives null.
TestCtrl* GameSceneBench::ctrl(int slot) const {
    GameScene::Control* c = scene->ctrlOf(slot);
    return c ? static_cast<TestCtrl*>(c->clip.get()) : nullptr;
}

// An already opened popup costs no tick. A failed ASSERT leaves this helper but not the calling
// test, which runs on.
void GameSceneBench::stepUntilOpened(TestPop& p, int maxTicks) {
    for (int i = 0; i < maxTicks && p.stat != PopUp::STAT_OPENED; ++i) player->tick();
    ASSERT_EQ(p.stat, PopUp::STAT_OPENED) << p.name();
}

void GameSceneBench::stepUntilClosed(TestPop& p, int maxTicks) {
    for (int i = 0; i < maxTicks && p.stat != PopUp::STAT_CLOSED; ++i) player->tick();
    ASSERT_EQ(p.stat, PopUp::STAT_CLOSED) << p.name();
}

}  // namespace testbench
