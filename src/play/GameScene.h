#pragma once
// The play scene: one stage, built by its number and driven through the stage contract
// (IFPomlaStage), with the header, the two controls, the page arrows, the camera, the score
// board, the white fade, the item-full notice, ten tap rings and sixteen popups, all stepped
// from the scene's own per-frame event. Built by the scene controller for each start of a
// stage and for each retry; one play lasts as long as the scene object.
//
// The popups and the controls are classes of their own files. Each joins the scene's fixed
// table by registering its class for its slot at static initialisation:
//     namespace { const GameScene::RegistPopup<GameScene::POP_MENU, MenuPop> registration; }
//     namespace { const GameScene::RegistCtrl<GameScene::CTRL_ITEM, ItemCtrl> registration; }
// A slot nobody registered stays empty: the scene builds nothing there, and opening or
// closing through it does nothing. The registration also tells the scene how to hand each
// popup its input (the clear popup's `stageNo`, the item-get popup's `itemNo`, ...), and it is
// checked at compile time that the class offers it. With no intro class the play begins as
// it does once the intro has closed; with no item panel no item can be given or dropped.
//
// Drawing order, bottom to top: the editor's instances (the stage in the place of
// `stage_dummy`), the tap rings, the header, the item panel, the hold-button control, the
// score board, the camera button, the dragged icon, the popups in table order.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "pomlastage/IFPomlaStage.h"
#include "app/Main.h"
#include "popups/PopUp.h"
#include "popups/PopupHost.h"
#include "core/Geometry.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "events/MouseEvent.h"
#include "system/IFScene.h"

class BitmapDataMaster;
class GameHeader;
class MyClickManager;
class Pro;
class SceneController;
class SoundMaster;
class StatusManager;
class TapEffect;
class ItemCtrl;
class Action1Ctrl;
class AdManager;
namespace rt {
class TextField;
}

class GameScene : public rt::MovieClip, public IFScene {
public:
    static constexpr const char* CLASS_NAME = "GameScene";
    // The scene the way back leads to.
    static constexpr const char* TITLE_SCENE_CLASS = "TitleScene";

    static constexpr const char* EVENT_CLEAR = "EVENT_CLEAR";
    static constexpr const char* EVENT_GAMEOVER = "EVENT_GAMEOVER";
    static constexpr const char* ITEMEVENT_GET = "ITEMEVENT_GET";

    static constexpr int TAP_EFFECT_NUM = 10;
    static constexpr int ITEM_SELECTED_BITMAP_SIZE = 120;
    static constexpr int ITEM_Y_ZURE = -75;
    static constexpr int CLEAR_DISP_CNT_MAX = int(Main::DEFALT_FPS * 1.5);
    static constexpr int GAMEOVER_DISP_CNT_MAX = int(Main::DEFALT_FPS * 1.5);
    static constexpr int CAPTURE_WIDTH = 640;
    static constexpr int CAPTURE_HEIGHT = 1020;
    // The header waits this far above its place and slides out by HEADER_CLOSE_STEP a frame.
    static constexpr int HEADER_HIDE_Y = 200;
    static constexpr int HEADER_CLOSE_STEP = 12;
    // Pages: the display area's margin that still counts as a page, and the margin a first
    // or last page keeps in view.
    static constexpr int STAGEMOVE_PAGE_MARGIN = 100;
    static constexpr int STAGEMOVE_EDGE_MARGIN = 120;
    static constexpr std::uint32_t HISCORE_TEXT_COLOR = 0xFF6666;

    // ---- The popup table: slot order is drawing order and the order of the stacking rule.
    enum PopupIndex {
        POP_MENU = 0,
        POP_CLEAR = 1,
        POP_GAMEOVER = 2,
        POP_ITEMGET = 3,
        POP_STAGETITLE = 4,
        POP_ADMOVIEFAIL = 5,
        POP_HINT = 6,
        POP_ADMOVIEHELP = 7,
        POP_TICKETUSEKAKUNIN = 8,
        POP_COLLECTION = 9,
        POP_CAMERA = 10,
        POP_HOWTOPLAY = 11,
        POP_ANKE = 12,
        POP_ANKEEND = 13,
        POP_REVIEW = 14,
        POP_FOLLOWME = 15,
        POPUP_NUM = 16
    };
    static constexpr std::array<const char*, POPUP_NUM> POPUP_CLASS_NAMES = {
        "MenuPop",       "ClearPop",      "GameoverPop",         "ItemGetPop",     "StageTitlePop", "AdMovieFailPop",
        "HintPop",       "AdMovieHelpPop", "TicketUseKakuninPop", "CollectionPop", "CameraPop",     "HowToPlayPop",
        "AnkePop",       "AnkeEndPop",    "ReviewPop",           "FollowmePop"};
    // The slot of a popup class name; -1 for none.
    static int popupIndexOf(const std::string& className);

    // What an opener hands its popup; each slot reads only its own part.
    struct PopupInput {
        int stageNo = 0;                      // clear popup, stage intro, hint confirmation
        int itemNo = 0;                       // item-get popup
        int hintNo = 0;                       // hint confirmation
        std::vector<int> collectionNoVector;  // card viewer
        int collectionNo = 0;                 // card viewer
        std::shared_ptr<rt::BitmapData> bitmapdata;  // snapshot popup
    };
    // How the scene builds and feeds the popup of one slot.
    struct PopupClass {
        // (application object, scene, the scene's stageNo: only the hint popup takes it)
        std::function<std::shared_ptr<PopUp>(Main*, GameScene*, int)> make;
        std::function<void(PopUp&, const PopupInput&)> setInput;  // may be empty
        std::function<void(PopUp&)> reload;                       // the hint popup's _reload
    };
    static void registPopupClass(int index, PopupClass popupClass);
    static void unregistPopupClass(int index);
    static std::optional<PopupClass> popupClass(int index);
    template <int Index, class T>
    static PopupClass popupClassOf();
    template <int Index, class T>
    struct RegistPopup {
        RegistPopup() { registPopupClass(Index, popupClassOf<Index, T>()); }
    };

    // ---- The controls: the item panel, then the hold-button control.
    enum CtrlIndex { CTRL_ITEM = 0, CTRL_ACTION1 = 1, CTRL_NUM = 2 };
    // One control as the scene drives it (the control interface, plus the panel's item calls).
    struct Control {
        std::shared_ptr<rt::DisplayObject> clip;
        std::function<void(Main*, GameScene*)> _init;
        std::function<void()> _remove;
        std::function<void(rt::Event&)> play_loop;
        std::function<void()> _open;
        std::function<void()> _close;
        // Item panel only (empty for the other control).
        std::function<bool(unsigned)> _add;
        std::function<bool(unsigned)> _del;
        std::function<void()> _unlock;
        // Sets the scene's typed field (itemCtrl, action1Ctrl) for the stages.
        std::function<void(GameScene&)> bind;
    };
    using CtrlClass = std::function<Control()>;
    static void registCtrlClass(int index, CtrlClass ctrlClass);
    static void unregistCtrlClass(int index);
    static std::optional<CtrlClass> ctrlClass(int index);
    template <int Index, class T>
    static CtrlClass ctrlClassOf();
    template <int Index, class T>
    struct RegistCtrl {
        RegistCtrl() { registCtrlClass(Index, ctrlClassOf<Index, T>()); }
    };

    GameScene();
    ~GameScene() override;

    // ---- Scene interface (the scene controller).
    void _start() override;
    void play_loop(rt::Event& event) override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

    // ---- Popup host (the popups).
    void closePopUp(PopUp* popup);
    void call_popupOpened(PopUp* popup);
    void call_popupClosed(PopUp* popup);
    // The popup of a slot, or null when the slot is empty.
    PopUp* popup(int index) const;

    // ---- Openers.
    void openMenuPop();
    void openClearPop(int selectNo);
    void openGameoverPop();
    void openItemGetPop(int itemNo);
    void openStageTitlePop(int selectNo);
    void openAdMovieFailPop();
    void openTicketUseKakuninPop(int hintNo);
    void openHintPop();
    void openAdMovieHelpPop();
    void openCollectionPop(const std::vector<int>& collectionNoVector, int collectionNo);
    void openCameraPop(std::shared_ptr<rt::BitmapData> bitmapdata);
    void openHowToPlayPop();
    void openAnkePop();
    void openAnkeEndPop();
    void openReviewPop();
    void openFollowMePop();

    // ---- Services of the stages.
    bool registGetItem(int itemNo, bool silent = false);
    void addStageCollectionNo(int index);
    void setCtrl(Control* ctrl);
    void setItemCtrl();
    void setAction1Ctrl();
    void delCtrl();
    void ctrl_right();
    void ctrl_left();
    void ctrl_up();
    void ctrl_down();
    void ctrl_ok();
    void ctrl_cancel();
    void moveStage(int page);
    void moveStageLeft();
    void moveStageRight();
    int stageMoveNo() const { return _stageMoveNo; }
    void lockStageMove();
    void unlockStageMove();
    void startFade();
    // The white fade clip's frames 2, 29, 30 and 57.
    void call_startFadeout();
    void call_endFadeout();
    void call_startFadein();
    void call_endFadein();
    void addScore(int points);
    void setScoreBoard();
    void delScoreBoard();
    void closeHeader();
    bool stageStartFlg() const { return _stageStartFlg; }

    // ---- Flows the popups start.
    void checkHowToPlay();
    void toTitleScene();
    void _retry();
    void _camera();
    void playVideoReward(std::function<void(bool)> callback);
    bool showIntersitial(std::function<void()> onClose);

    // ---- The item panel's drag.
    void drugItem(int itemNo);

    // ---- Tap rings: one at a scene point, chosen from the pool.
    void dispTapEffect(int x, int y);
    TapEffect* getTapEffect();

    // References.
    Main* main;
    Pro* pro;
    BitmapDataMaster* bitmapDataMaster;
    SoundMaster* soundMaster;
    MyClickManager* myClickManager;
    SceneController* sceneController;
    StatusManager* stm;
    GameHeader* gameHeader = nullptr;

    int stageNo = 0;  // select-order number
    std::shared_ptr<IFPomlaStage> pomlaStage;

    // Controls.
    int CTRL_STD_POSX = 0;
    int CTRL_STD_POSY = 0;
    std::vector<std::shared_ptr<Control>> ctrls;  // item panel first, those that exist
    Control* activeCtrl = nullptr;
    std::shared_ptr<ItemCtrl> itemCtrl;        // set by the item panel's registration
    std::shared_ptr<Action1Ctrl> action1Ctrl;  // set by the hold-button control's registration

    std::array<std::shared_ptr<PopUp>, POPUP_NUM> popupVector;

    // Pausing of the stage's clips under a popup.
    bool stageStopFlg = false;
    // The clips the scene paused, each with its steering count right after the pause: only
    // those that nothing else has steered since (a frame script's own stop included) play on.
    struct PausedClip {
        std::weak_ptr<rt::MovieClip> clip;
        std::uint64_t controlCount = 0;
    };
    std::vector<PausedClip> stageChildMCArray;

    std::vector<std::shared_ptr<TapEffect>> tapEffects;

    // Header slide.
    double headerStdX = 0, headerStdY = 0;
    double headerStd2X = 0, headerStd2Y = 0;
    bool headerOpenedFlg = false;
    bool closeHeaderFlg = false;
    bool headerClosedFlg = false;

    // A scene shake that nothing switches on.
    bool vibFlg = false;
    int vibCnt = 0;

    // Item drag.
    bool itemSelectedFlg = false;
    int itemSelectedNo = -1;
    std::shared_ptr<rt::Bitmap> itemSelectedBitmap;
    std::shared_ptr<rt::BitmapData> itemSelectedBitmapdata;

    // Pages.
    rt::Rectangle displayArea;
    int STAGEMOVE_NO_MIN = 0;
    int STAGEMOVE_NO_MAX = 0;
    int stageMoveTargetX = 0;
    bool stageMoveFlg = false;
    bool stageMoveLockFlg = false;

    // White fade.
    bool fade_pomlaStageStopFlg = false;

    // Endings.
    bool clearFlg = false;
    bool gameoverFlg = false;
    int clearDispCnt = 0;
    int gameoverDispCnt = 0;
    std::vector<int> collectionGetNoVector;

    // Score.
    int score = 0;
    int preHiscore = 0;
    bool hiscoreFlg = false;

    // The editor's instances the scene drives.
    rt::MovieClip* left_btn = nullptr;
    rt::MovieClip* right_btn = nullptr;
    rt::MovieClip* camera_btn = nullptr;
    rt::MovieClip* title_btn = nullptr;
    rt::MovieClip* score_board = nullptr;
    rt::MovieClip* itemMax_mc = nullptr;
    rt::MovieClip* whiteFade_mc = nullptr;

    // The control of a slot, or null when its class is not registered.
    Control* ctrlOf(int index) const;
    // The bonus run is the last select-order number.
    bool isBonusRun() const;

private:
    bool _stageStartFlg = false;
    int _stageMoveNo = 0;
    // After _remove the scene steps nothing more (a retry may come from inside a step).
    bool removed_ = false;
    // The classes the popups and controls were built from, per slot.
    std::array<PopupClass, POPUP_NUM> popupClasses_;
    std::array<Control*, CTRL_NUM> ctrlSlots_{};
    // The last snapshot handed to the snapshot popup, released when the next one replaces it.
    std::shared_ptr<rt::BitmapData> cameraBitmapdata;

    // Building.
    void makeTapEffects();
    void setupHeader();
    void setupCtrls();
    void setupButtons();
    void makePopups();
    void makeStage();
    void setupPages();
    void registAutomationRoots();
    void removeAutomationRoots();

    // Start and removal.
    void addControlEvent();
    void removeControlEvent();
    void startAd();
    void stopAd();
    bool resultPopupActive() const;
    void startWithoutIntro();

    // Frame loop steps.
    void closeHeaderStep();
    void pauseChildren();
    void playPauseChildren();
    void stageMoveStep();
    void endCountStep();
    void dragStep();
    void tapEffectStep(rt::Event& event);
    void openHeaderStep();
    void vibStep();

    // Popup stack.
    void openPopUp(PopUp* popup);
    void feedPopup(int index, const PopupInput& input);
    void setFrameRate(int fps);

    // Handlers.
    void _camera_btn(rt::MouseEvent& e);
    void _left_btn(rt::MouseEvent& e);
    void _right_btn(rt::MouseEvent& e);
    void _title_btn(rt::MouseEvent& e);
    void _mouseUp(rt::Event& e);
    void _tapDown(rt::Event& e);
    void event_clear(rt::Event& e);
    void event_gameover(rt::Event& e);
    void toGameClear();
    void toGameOver();
    void saveCollections();

    void reloadMoveBtn();
    void releaseItemSelected();
    void reviewBranch();
    rt::TextField* scoreText() const;
    AdManager* ads() const;

    PopupHost popupHost{[this] { return PopupHost::listOf(popupVector); }};
};

// ---- Registration templates, instantiated in the popup's or the control's own file.

template <int Index, class T>
GameScene::PopupClass GameScene::popupClassOf() {
    static_assert(Index >= 0 && Index < POPUP_NUM, "a popup slot");
    static_assert(std::is_base_of_v<PopUp, T>, "a popup derives from PopUp");
    PopupClass c;
    c.make = [](Main* main, GameScene* scene, int stageNo) -> std::shared_ptr<PopUp> {
        if constexpr (Index == POP_HINT) {
            static_assert(std::is_constructible_v<T, Main*, GameScene*, int>, "the hint popup is built with stageNo");
            return rt::make<T>(main, scene, stageNo);
        } else {
            (void)stageNo;
            return rt::make<T>(main, scene);
        }
    };
    if constexpr (Index == POP_CLEAR || Index == POP_STAGETITLE) {
        c.setInput = [](PopUp& p, const PopupInput& in) {
            T& t = static_cast<T&>(p);
            if constexpr (requires { t.stageNo(in.stageNo); }) t.stageNo(in.stageNo);
            else t.stageNo = in.stageNo;
        };
    } else if constexpr (Index == POP_ITEMGET) {
        c.setInput = [](PopUp& p, const PopupInput& in) { static_cast<T&>(p).itemNo = in.itemNo; };
    } else if constexpr (Index == POP_TICKETUSEKAKUNIN) {
        c.setInput = [](PopUp& p, const PopupInput& in) {
            T& t = static_cast<T&>(p);
            t.stageNo = in.stageNo;
            t.hintNo = in.hintNo;
        };
    } else if constexpr (Index == POP_COLLECTION) {
        c.setInput = [](PopUp& p, const PopupInput& in) {
            T& t = static_cast<T&>(p);
            t.setCollectionNoVector(in.collectionNoVector);
            t.collectionNo = in.collectionNo;
        };
    } else if constexpr (Index == POP_CAMERA) {
        c.setInput = [](PopUp& p, const PopupInput& in) { static_cast<T&>(p).bitmapdata = in.bitmapdata; };
    } else if constexpr (Index == POP_HINT) {
        c.reload = [](PopUp& p) { static_cast<T&>(p)._reload(); };
    }
    return c;
}

template <int Index, class T>
GameScene::CtrlClass GameScene::ctrlClassOf() {
    static_assert(Index >= 0 && Index < CTRL_NUM, "a control slot");
    return [] {
        auto t = rt::make<T>();
        T* p = t.get();
        Control c;
        c.clip = t;
        c._init = [p](Main* main, GameScene* scene) { p->_init(main, scene); };
        c._remove = [p] { p->_remove(); };
        c.play_loop = [p](rt::Event& e) { p->play_loop(e); };
        c._open = [p] { p->_open(); };
        c._close = [p] { p->_close(); };
        if constexpr (Index == CTRL_ITEM) {
            c._add = [p](unsigned n) { return bool(p->_add(n)); };
            c._del = [p](unsigned n) { return bool(p->_del(n)); };
            c._unlock = [p] { p->_unlock(); };
            if constexpr (std::is_same_v<T, ItemCtrl>) c.bind = [t](GameScene& scene) { scene.itemCtrl = t; };
        } else {
            if constexpr (std::is_same_v<T, Action1Ctrl>) c.bind = [t](GameScene& scene) { scene.action1Ctrl = t; };
        }
        return c;
    };
}
