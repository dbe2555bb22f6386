#pragma once
// The play scene as the in-game popups and controls meet it: a fresh application object with
// its managers on temporary storage, the whole asset library, master tables whose stages are
// recording bench stages (custom numbers no real stage uses), the scene's table holding the
// real menu, item-get popup, stage intro and tutorial, the real item panel and hold-button
// control, and stand-ins that only count their openings in the hint and video-failed slots.
// The scene controller knows the play scene and a bare title scene, so retry and the way
// back can run.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "play/Action1Ctrl.h"
#include "BareMain.h"
#include "play/GameScene.h"
#include "popups/HowToPlayPop.h"
#include "pomlastage/IFPomlaStage.h"
#include "play/ItemCtrl.h"
#include "popups/ItemGetPop.h"
#include "app/Main.h"
#include "popups/MenuPop.h"
#include "popups/PopUp.h"
#include "ServiceTestSupport.h"
#include "popups/StageTitlePop.h"
#include "app/StatusManager.h"
#include "TestSupport.h"
#include "com/admob/AdmobAdvert.h"
#include "com/umeng/UMeng.h"
#include "core/Json.h"
#include "device/Capabilities.h"
#include "device/ExtensionRegistry.h"
#include "device/NativeApplication.h"
#include "device/sides/StandInSides.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardsPlus.h"
#include "media/SoundLibrary.h"
#include "player/AutomationRoots.h"
#include "storage/File.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace popbench {

// The first BENCH_STAGES select-order numbers play bench stages BASE_CUSTOM_NO on, and so
// does the bonus run (the last in both numberings); the select numbers between hold the
// custom numbers below BASE_CUSTOM_NO and are never played.
constexpr int BASE_CUSTOM_NO = 40;
constexpr int STAGE_COUNT = 48;
constexpr int BONUS_SELECT_NO = STAGE_COUNT - 1;
constexpr int BENCH_STAGES = 7;

inline int customNoOf(int selectNo) {
    if (selectNo < BENCH_STAGES) return BASE_CUSTOM_NO + selectNo;
    if (selectNo == BONUS_SELECT_NO) return BONUS_SELECT_NO;
    return selectNo - BENCH_STAGES;
}
inline std::string stageNameOf(int selectNo) { return "ステージ" + std::to_string(customNoOf(selectNo)); }
// The items of the tables, in item-number order (their pictures are in the library).
constexpr std::array<const char*, 2> ITEMS = {"SWITCH", "ESACASE"};

// A stage that records what the scene hands it.
class BenchStage : public IFPomlaStage {
public:
    BenchStage(const std::string& className, GameScene* scene) : IFPomlaStage(className), scene(scene) {
        if (auto* area = getChildByName("display_area")) area->setVisible(false);
    }
    void _start() override {}
    void play_loop(rt::Event&) override { startFlgSeen.push_back(scene->stageStartFlg()); }
    void _remove() override {}
    bool useItem(int itemNo, int x, int y) override {
        drops.emplace_back(itemNo, x, y);
        return acceptDrops;
    }
    void ctrl_left() override { sent += 'L'; }
    void ctrl_right() override { sent += 'R'; }
    void ctrl_up() override { sent += 'U'; }
    void ctrl_down() override { sent += 'D'; }
    void ctrl_ok() override { sent += 'O'; }
    void ctrl_cancel() override { sent += 'C'; }

    GameScene* scene;
    std::vector<bool> startFlgSeen;  // stageStartFlg at each of the stage's frames
    std::vector<std::tuple<int, int, int>> drops;
    bool acceptDrops = false;
    std::string sent;  // the held directions, in the order they came
};

// A slot the tests do not build for real: it counts openings and reports as popups do.
class StandInPop : public PopUp {
public:
    StandInPop(Main* main, GameScene* scene) : PopUp("", main, scene, 0.25, 0.25, FADE_TYPE_ALL) {}
    void _open(int x = 0, int y = 0) override {
        PopUp::_open(x, y);
        ++opens;
    }
    void _reload() { ++reloads; }
    int opens = 0;
    int reloads = 0;

protected:
    void call_opened() override {
        PopUp::call_opened();
        static_cast<GameScene*>(scene)->call_popupOpened(this);
    }
    void call_closed() override {
        PopUp::call_closed();
        static_cast<GameScene*>(scene)->call_popupClosed(this);
    }
};

template <int I>
class StandInPopAt : public StandInPop {
public:
    StandInPopAt(Main* main, GameScene* scene) : StandInPop(main, scene) {}
    StandInPopAt(Main* main, GameScene* scene, int) : StandInPop(main, scene) {}
};

// The scene the way back leads to, with nothing in it.
class BareTitleScene : public rt::MovieClip, public IFScene {
public:
    void _start() override {}
    void play_loop(rt::Event&) override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};

inline std::string rows(const std::vector<std::string>& r) {
    std::string out;
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "\r" : "") + r[i];
    return out;
}

inline Pro::Texts tables() {
    std::vector<std::string> names, order, hints;
    for (int n = 0; n < STAGE_COUNT; ++n) {
        names.push_back("ステージ" + std::to_string(n));  // by custom number
        order.push_back(std::to_string(customNoOf(n)));
        hints.push_back("h1,h2,h3");
    }
    return {rows({ITEMS[0], ITEMS[1]}), rows(names), rows(order), rows(hints), ""};
}

inline std::string stageClassName(int selectNo) { return IFPomlaStage::stageClassName(customNoOf(selectNo)); }
inline std::vector<int> benchSelectNos() {
    std::vector<int> out;
    for (int n = 0; n < BENCH_STAGES; ++n) out.push_back(n);
    out.push_back(BONUS_SELECT_NO);
    return out;
}

inline std::string picture(const std::string& name, int w, int h) {
    return ",\n\"" + name + "\": { \"bitmap\": true, \"w\": " + std::to_string(w) + ", \"h\": " +
           std::to_string(h) + R"(, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 8, "h": 8, "fill": "#3366cc" } ] })";
}

// A stage symbol for each bench stage (a full-screen backdrop to drop on) and small library
// pictures for everything the tables name, of sizes that differ by kind.
inline std::string stageLibrary() {
    std::string s = R"({ "symbols": {
      "BenchArea": { "frames": 1, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 880, "h": 1120, "fill": "#000000" } ] })";
    for (int n : benchSelectNos())
        s += ",\n\"BenchStage" + std::to_string(n) + "\": { \"class\": \"" + stageClassName(n) +
             R"(", "frames": 1, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 640, "h": 1120, "fill": "#88aa88" } ],
             "children": [ { "name": "display_area", "symbol": "BenchArea", "x": -120 } ] })";
    for (int n = 0; n < STAGE_COUNT; ++n) s += picture(BitmapDataMaster::stageIconName(n), 24, 20);
    for (const char* item : ITEMS) s += picture(BitmapDataMaster::itemIconName(item), 10, 12);
    for (int r = 0; r < Pro::COLLECTION_RARE_NUM; ++r)
        s += picture(BitmapDataMaster::dataIconNoneName(r), 8, 8) + picture(BitmapDataMaster::dataIconWakuName(r), 8, 8);
    s += picture(BitmapDataMaster::TWEET_ICON_NAME, 8, 8);
    return s + "} }";
}

inline std::string readAsset(const std::string& path) {
    std::ifstream in(std::string(PIPORAKKA_APP_DIR) + "/assets/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every sound asset of the game's table, each a short blip of its own pitch: the names are
// what the tests hear.
inline const std::string& shortSounds() {
    static const std::string text = [] {
        rt::Json table = rt::Json::parse(readAsset("sounds.json"));
        int pitch = 200;
        for (auto& [name, sound] : table["sounds"].items())
            sound = {{"wave", "sine"}, {"pitch", pitch++}, {"length", 10}};
        return table.dump();
    }();
    return text;
}

class PlayBench : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        resetServices();
        rt::File::setStorageFolder(storage.path());
        rt::File::setAppFolder(app.path());
        rt::File::setFaults({.freeSpace = 1'000'000'000});
        rt::registerStandInSides();
        for (const char* file : {"scene.json", "gamescene.json", "gamepopups.json"})
            rt::Library::instance().loadText(file, readAsset(std::string("library/") + file));
        rt::Library::instance().loadText("benchstages.json", stageLibrary());
        rt::SoundLibrary::instance().clear();
        rt::SoundLibrary::instance().loadText("sounds.json", shortSounds());
        for (int n : benchSelectNos()) {
            std::string name = stageClassName(n);
            rt::ClassRegistry::instance().add<BenchStage>(name, [name](const rt::ClassRegistry::Args& args) {
                return std::make_shared<BenchStage>(name, IFPomlaStage::stageArgs(args, name).second);
            });
        }
        useOwnTable();

        main = testbench::makeBareMain(*player, tables());
        stm = main->stm;
        makeController();
    }

    void TearDown() override {
        leave();
        sc.reset();
        main->sceneController.reset();
        main->adManager.reset();
        player->setDocument(nullptr);
        main.reset();
        restoreTable();
        rt::AutomationRoots::instance().clear();
        rt::SoundLibrary::instance().clear();
        resetServices();
        PlayerTest::TearDown();
    }

    // A fresh scene controller (a retry or the way back leaves a change running in the old
    // one); scenes built before keep the old one, so build them after.
    void makeController() {
        sc = std::make_shared<SceneController>(main.get(), nullptr);
        main->sceneController = sc;
        sc->registScence(GameScene::CLASS_NAME, [] { return rt::make<GameScene>(); });
        sc->registScence(GameScene::TITLE_SCENE_CLASS, [] { return std::make_shared<BareTitleScene>(); });
    }

    // Builds and starts the play scene of a select-order number, as the controller does.
    GameScene& play(int selectNo, bool retry = false) {
        leave();
        stm->selectStageNo(std::uint32_t(selectNo));
        main->retryFlg = retry;
        scene = rt::make<GameScene>();
        main->addChild(scene);
        scene->_start();
        return *scene;
    }
    // The scene left as the controller leaves it.
    void leave() {
        if (!scene) return;
        scene->_remove();
        scene->_delete();
        if (scene->parent()) scene->parent()->removeChild(scene.get());
        scene.reset();
    }

    BenchStage& stage() const { return static_cast<BenchStage&>(*scene->pomlaStage); }
    template <class T>
    T& pop(int slot) const {
        return static_cast<T&>(*scene->popup(slot));
    }
    MenuPop& menu() const { return pop<MenuPop>(GameScene::POP_MENU); }
    ItemGetPop& itemGetPop() const { return pop<ItemGetPop>(GameScene::POP_ITEMGET); }
    StageTitlePop& intro() const { return pop<StageTitlePop>(GameScene::POP_STAGETITLE); }
    HowToPlayPop& tutorial() const { return pop<HowToPlayPop>(GameScene::POP_HOWTOPLAY); }
    StandInPop& hintPop() const { return pop<StandInPop>(GameScene::POP_HINT); }
    StandInPop& failPop() const { return pop<StandInPop>(GameScene::POP_ADMOVIEFAIL); }

    // Runs ticks until `done`; the ticks taken, or -1 after `max`.
    template <class F>
    int ticksUntil(F done, int max = 600) {
        for (int n = 1; n <= max; ++n) {
            player->tick();
            if (done()) return n;
        }
        return -1;
    }
    // A play past its intro (and with the tutorial already closed once).
    GameScene& playStarted(int selectNo = 0) {
        stm->howToPlayFlg(true);
        GameScene& s = play(selectNo);
        ticksUntil([&] { return s.stageStartFlg(); }, 200);
        return s;
    }

    // The pointer, at the centre of an object's stage bounds.
    rt::Point centreOf(const rt::DisplayObject& obj) const {
        rt::Rectangle b = obj.getBounds(&player->stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void press(const rt::DisplayObject& obj) {
        rt::Point p = centreOf(obj);
        player->pointerDown(p.x, p.y);
    }
    void moveTo(double x, double y) { player->pointerMove(x, y); }
    void moveTo(const rt::DisplayObject& obj) {
        rt::Point p = centreOf(obj);
        player->pointerMove(p.x, p.y);
    }
    void releaseAt(double x, double y) { player->pointerUp(x, y); }
    void tap(const rt::DisplayObject& obj) {
        rt::Point p = centreOf(obj);
        player->pointerDown(p.x, p.y);
        player->tick();
        player->pointerUp(p.x, p.y);
    }

    // The labels of one analytics event sent since `native` began.
    static std::vector<std::string> labels(const testsupport::TraceCapture& native, const std::string& event) {
        std::vector<std::string> out;
        for (auto& l : native.lines())
            if (l.value("fn", "") == "eventWithLabel" && l["args"][0] == event) out.push_back(l["args"][1]);
        return out;
    }
    // The sound assets started since `sounds` began.
    static std::vector<std::string> played(const testsupport::TraceCapture& sounds) {
        std::vector<std::string> out;
        for (auto& l : sounds.lines())
            if (l.value("op", "") == "play") out.push_back(l.value("asset", ""));
        return out;
    }

    testsupport::TempFolder storage, app;
    std::shared_ptr<Main> main;
    StatusManager* stm = nullptr;
    std::shared_ptr<SceneController> sc;
    std::shared_ptr<GameScene> scene;

private:
    // The scene's table as these tests want it, whatever else the binary registers.
    void useOwnTable() {
        for (int i = 0; i < GameScene::POPUP_NUM; ++i) {
            savedPopups_[i] = GameScene::popupClass(i);
            GameScene::unregistPopupClass(i);
        }
        for (int i = 0; i < GameScene::CTRL_NUM; ++i) {
            savedCtrls_[i] = GameScene::ctrlClass(i);
            GameScene::unregistCtrlClass(i);
        }
        using G = GameScene;
        G::registPopupClass(G::POP_MENU, G::popupClassOf<G::POP_MENU, MenuPop>());
        G::registPopupClass(G::POP_ITEMGET, G::popupClassOf<G::POP_ITEMGET, ItemGetPop>());
        G::registPopupClass(G::POP_STAGETITLE, G::popupClassOf<G::POP_STAGETITLE, StageTitlePop>());
        G::registPopupClass(G::POP_HOWTOPLAY, G::popupClassOf<G::POP_HOWTOPLAY, HowToPlayPop>());
        G::registPopupClass(G::POP_HINT, G::popupClassOf<G::POP_HINT, StandInPopAt<G::POP_HINT>>());
        G::registPopupClass(G::POP_ADMOVIEFAIL, G::popupClassOf<G::POP_ADMOVIEFAIL, StandInPopAt<G::POP_ADMOVIEFAIL>>());
        G::registCtrlClass(G::CTRL_ITEM, G::ctrlClassOf<G::CTRL_ITEM, ItemCtrl>());
        G::registCtrlClass(G::CTRL_ACTION1, G::ctrlClassOf<G::CTRL_ACTION1, Action1Ctrl>());
    }
    void restoreTable() {
        for (int i = 0; i < GameScene::POPUP_NUM; ++i) {
            if (savedPopups_[i]) GameScene::registPopupClass(i, *savedPopups_[i]);
            else GameScene::unregistPopupClass(i);
        }
        for (int i = 0; i < GameScene::CTRL_NUM; ++i) {
            if (savedCtrls_[i]) GameScene::registCtrlClass(i, *savedCtrls_[i]);
            else GameScene::unregistCtrlClass(i);
        }
    }
    static void resetServices() {
        StatusManager::forgetInstance();
        MySqlLite::forgetAll();
        VideoRewardsPlus::resetInstance();
        AdmobAdvert::resetInstance();
        UMeng::resetInstance();
        AdManager::resetClassValues();
        rt::ExtensionRegistry::reset();
        rt::File::resetSettings();
        rt::Capabilities::reset();
        rt::NativeApplication::reset();
    }

    std::array<std::optional<GameScene::PopupClass>, GameScene::POPUP_NUM> savedPopups_;
    std::array<std::optional<GameScene::CtrlClass>, GameScene::CTRL_NUM> savedCtrls_;
};

}  // namespace popbench
