#pragma once
// The records screen, stacked over the title: every collection card, twelve to a page, a
// found card in the frame of its rarity and a missing one as the blank of its rarity. A
// found card opens the card viewer, which pages through the found cards and turns these
// pages along one at a time; a missing card opens its hint popup, whose hint a rewarded
// video unlocks. The back button returns to the title waiting below.
//
// The screen's popups keep one fixed order, which is also their stacking order:
// the viewer, the card hint, the video help, the video failed, the hint question.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "app/Main.h"
#include "popups/PopupHost.h"
#include "display/ClassRegistry.h"
#include "display/MovieClip.h"
#include "events/MouseEvent.h"
#include "system/IFScene.h"

class AdManager;
class AdMovieFailPop;
class AdMovieHelpPop;
class BitmapDataMaster;
class CollectionHintPop;
class CollectionHintReleasePop;
class CollectionPop;
class DataHeader;
class DataIcon;
class DataPanel;
class MyClickManager;
class PopUp;
class Pro;
class SceneController;
class SoundMaster;
class StatusManager;
namespace rt {
class TextField;
}

class DataScene : public rt::MovieClip, public IFScene {
public:
    static constexpr const char* CLASS_NAME = "DataScene";
    static constexpr const char* PANEL_CLASS = "DataPanel";

    static constexpr int PANEL_ICON_NUM = 12;
    static constexpr int MOVE_CNT_MAX = 10;
    static constexpr int MUKI_NEXT = 1;
    static constexpr int MUKI_PREV = 0;
    static constexpr int DISP_START_CNT = Main::DEFALT_FPS / 2;
    // Start places of the sliding parts, relative to their resting places.
    static constexpr int HEADER_HIDE_UP = 200;
    static constexpr int BTN_HIDE_SIDE = 200;
    static constexpr int PAGE_NO_HIDE_BELOW = 30;

    // Registers a popup class of this screen for its library symbol; built by name it takes
    // the application object and its records scene as two arguments, or none (the
    // application object, no host).
    template <class T>
    struct RegistPopUpClass {
        explicit RegistPopUpClass(const char* className) {
            rt::ClassRegistry::instance().add<T>(className, [](const rt::ClassRegistry::Args& args) {
                Main* main = args.size() >= 2 ? std::any_cast<Main*>(args[0]) : Main::getInstance();
                DataScene* scene = args.size() >= 2 ? std::any_cast<DataScene*>(args[1]) : nullptr;
                return std::make_shared<T>(main, scene);
            });
        }
    };

    // The last page index: as many pages as the cards fill, at least one.
    static int pageMaxFor(int collectionNum);

    DataScene();
    ~DataScene() override;

    // ---- Scene interface (the scene controller).
    void _start() override;
    void play_loop(rt::Event& event) override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

    // ---- Offered to the header and the popups.
    void toPrevScene();
    void openCollectionPop(int n);
    void openCollectionHintPop(int n);
    void openAdMovieHelpPop();
    void openAdMovieFailPop();
    void openCollectionHintReleasePop(int n);
    void openPopUp(PopUp* p);
    void closePopUp(PopUp* p);
    void call_popupOpened(PopUp* p);
    void call_popupClosed(PopUp* p);
    // Turns the pages, one at a time, toward the page of card n.
    void chackChangePage(int n);
    // Plays a rewarded video for a popup; with none ready the hint popup gives way to the
    // video-failed popup. The callback hears true when the reward is granted.
    void playVideoReward(std::function<void(bool)> callback);

    // ---- State, per visit.
    std::vector<std::shared_ptr<DataPanel>> panelArr;
    int nowPageMax = 0;
    int selectPageIndex = 0;
    int PANEL_KANKAKU = Main::stageWidth;
    int panelStdX = 0, panelStdY = 0;
    int nextPanelStdX = 0, prevPanelStdX = 0;
    int nextMoveSpeed = 0, prevMoveSpeed = 0;
    int moveCnt = MOVE_CNT_MAX + 1;
    int moveMukiFlg = MUKI_NEXT;
    int dispStartCnt = 0;
    int headerStdX = 0, headerStdY = 0;
    int pageNoMcStdX = 0, pageNoMcStdY = 0;
    int nextBtnStdX = 0, nextBtnStdY = 0;
    int prevBtnStdX = 0, prevBtnStdY = 0;
    bool headerOpenedFlg = false;
    bool pageNoMcOpenedFlg = false;
    bool nextBtnOpenedFlg = false;
    bool prevBtnOpenedFlg = false;
    bool panelOpenedFlg = false;
    bool autoPageChangeFlg = false;
    int autoPageChangeNo = 0;

    std::vector<std::shared_ptr<PopUp>> popupVector;
    CollectionPop* collectionPop = nullptr;
    CollectionHintPop* collectionHintPop = nullptr;
    AdMovieHelpPop* adMovieHelpPop = nullptr;
    AdMovieFailPop* adMovieFailPop = nullptr;
    CollectionHintReleasePop* collectionHintReleasePop = nullptr;

    Main* main = nullptr;
    Pro* pro = nullptr;
    StatusManager* stm = nullptr;
    SoundMaster* soundMaster = nullptr;
    MyClickManager* myClickManager = nullptr;
    SceneController* sceneController = nullptr;

    DataHeader* header_mc = nullptr;
    rt::MovieClip* next_btn = nullptr;
    rt::MovieClip* prev_btn = nullptr;
    rt::MovieClip* pageNo_mc = nullptr;
    rt::TextField* pageNo_text = nullptr;

    DataIcon* icon(int n) const;
    bool isPageTurning() const { return moveCnt < MOVE_CNT_MAX; }

private:
    void setupParts();
    void makePanels();
    void fillPanel(DataPanel& panel, int page);
    void makePopups();
    template <class T>
    T* addPopup();
    void registIcons();
    void _reload();
    void startTurn(int muki);
    void turnStep();
    void settleTurn();
    void autoPageStep();
    void slideInStep();
    void _next_btn(rt::MouseEvent& e);
    void _prev_btn(rt::MouseEvent& e);
    bool pageButtonsTakeTaps() const;
    void _icon(rt::MouseEvent& e, const DataIcon* icon);
    void startFrame();
    void stopFrame();
    AdManager* ads() const;
    void registAutomationRoots();
    void removeAutomationRoots();

    bool listening = false;
    PopupHost popupHost{[this] { return PopupHost::listOf(popupVector); }};
};
