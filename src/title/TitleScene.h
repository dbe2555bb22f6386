#pragma once
// The title: the scene the splash opens and every stage returns to. In title mode the logo
// counts down over a fast-scrolling background until select mode begins (three seconds
// after the first title of a run is built, or at a tap on the start button); in select mode
// the header, the page number and the arrows slide in over a slow background, a first tap on
// an open stage selects it and a second one starts it in the play scene.
#include <memory>
#include <vector>
#include <string>

#include "app/Main.h"
#include "popups/PopupHost.h"
#include "events/MouseEvent.h"
#include "display/MovieClip.h"
#include "system/IFScene.h"

class MyClickManager;
class Pro;
class SceneController;
class SoundMaster;
class StatusManager;
class TitleHeader;
class ReleaseEffect;
class PopUp;
class AdManager;
class AnkeEndPop;
class FollowmePop;
class IFSelectPanel;
namespace rt {
class TextField;
class Timer;
}

class TitleScene : public rt::MovieClip, public IFScene {
public:
    static constexpr const char* CLASS_NAME = "TitleScene";
    static constexpr const char* GAME_SCENE_CLASS = "GameScene";
    static constexpr const char* DATA_SCENE_CLASS = "DataScene";

    static constexpr int MODE_TITLE = 0;
    static constexpr int MODE_SELECT = 1;
    static constexpr int HAIKEI_SPEED_HIGH = 10;
    static constexpr int HAIKEI_SPEED_LOW = 1;
    static constexpr int COUNT_START = 3;
    static constexpr double COUNT_INTERVAL_MS = 1000;
    static constexpr int BGM_FADE_MS = 1000;

    static constexpr int SELECT_STAT_DISP_INIT = 0;
    static constexpr int SELECT_STAT_DISP_CLEAR = 1;
    static constexpr int SELECT_STAT_DISP_RELEASE = 2;
    static constexpr int SELECT_STAT_SELECT = 3;
    static constexpr int CLEAR_DISP_CNT_MAX = 24;
    static constexpr const char* PANEL_CLASS_PREFIX = "SelectPanel";
    // Page turns: five frames of motion, then one to settle.
    static constexpr int MOVE_CNT_MAX = 5;
    static constexpr int MUKI_PREV = 0;
    static constexpr int MUKI_NEXT = 1;
    // Start places of the sliding elements, relative to their resting places.
    static constexpr int HEADER_HIDE_UP = 200;
    static constexpr int ARROW_HIDE_SIDE = 200;
    static constexpr int PAGE_NO_HIDE_BELOW = 30;
    static constexpr int RELEASE_EFF_NUM = 5;  // Pro::STAGE_RELEASE_NUM
    static constexpr const char* ANKE_SO = "quarno_anke";
    static constexpr const char* FOLLOW_SO = "quarno_follow";
    static constexpr const char* SHOW_FOLLOW_SO = "quarno_show_follow";

    // Once select mode has been entered in this run, a new title does not count down.
    static bool autoIn;

    TitleScene();
    ~TitleScene() override;

    // ---- Scene interface (the scene controller).
    void _start() override;
    void play_loop(rt::Event& event) override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

    // ---- Offered to the pages and the header.
    void _tapStage(int stageNo);
    void toDataScene();
    void autoGoInGame();
    void desCount();
    // A sparkle at (x, y) in scene coordinates; dropped while all five play.
    void dispReleaseEffect(int x, int y);
    // Opens the follow-us popup once per installation, on Android, after the questionnaire.
    void showFollowUs();
    void openFollowMePop();
    // An empty text makes the popup show its default thanks.
    void openAnkeEndPop(const std::string& text);

    // ---- Popup host: the popups of popupVector in stacking order, the message popup first.
    void closePopUp(PopUp* popup);
    void call_popupOpened(PopUp* popup);
    void call_popupClosed(PopUp* popup);

    // The first page that holds a select-order number, or -1.
    int getPanelIndex(int stageNo) const;

    void _next_btn(rt::MouseEvent& e);
    void _prev_btn(rt::MouseEvent& e);

    std::vector<std::shared_ptr<ReleaseEffect>> releaseEffectVector;
    std::shared_ptr<AnkeEndPop> ankeEndPop;
    std::shared_ptr<FollowmePop> followmePop;
    std::vector<PopUp*> popupVector;

    std::vector<std::shared_ptr<IFSelectPanel>> panelArr;
    std::vector<std::vector<int>> panelStageNoVector;
    int PANEL_KANKAKU = 640;
    int panelStdX = 0, panelStdY = 0;
    int nextPanelStdX = 0, prevPanelStdX = 0;
    int nextMoveSpeed = 0, prevMoveSpeed = 0;
    int moveCnt = MOVE_CNT_MAX + 1;
    int moveMukiFlg = MUKI_NEXT;
    bool moveFlg = false;
    int clearDispCnt = 0;
    bool panelOpenedFlg = false;

    int mode = MODE_TITLE;
    bool modeCheckFlg = false;
    int timer_count = COUNT_START;
    bool clearDispFlg = false;
    bool releaseDispFlg = false;
    int selectPageIndex = 0;
    int nowPageMax = 5;
    int selectStat = SELECT_STAT_DISP_INIT;

    Main* main = nullptr;
    Pro* pro = nullptr;
    SoundMaster* soundMaster = nullptr;
    MyClickManager* myClickManager = nullptr;
    SceneController* sceneController = nullptr;
    StatusManager* stm = nullptr;
    TitleHeader* titleHeader = nullptr;

    rt::MovieClip* haikei = nullptr;
    rt::MovieClip* mask_mc = nullptr;
    rt::MovieClip* logo_mc = nullptr;
    rt::TextField* text_count = nullptr;
    rt::MovieClip* start_btn = nullptr;
    rt::MovieClip* pageNo_mc = nullptr;
    rt::TextField* pageNo_text = nullptr;
    rt::MovieClip* next_btn = nullptr;
    rt::MovieClip* prev_btn = nullptr;

    bool countdownRunning() const;
    // The banner has loaded: shown in select mode.
    void bannerLoaded() { startAd(); }

private:
    void toGameStage(int stageNo);
    // Whether the stage class of a select-order number is part of this build.
    bool isStageBuilt(int stageNo) const;
    void enterSelectMode();
    void startAd();
    void stopAd();
    void _start_btn(rt::MouseEvent& e);
    void _reload();
    void stopCountdown();
    void setupSelectElements();
    void moveHaikei(int speed);
    void selectDisplayStep(rt::Event& event);
    void slideInStep();
    void clearDispStep();
    void pageTurnStep();
    void movePanel(int index, int dx);
    void settlePageTurn();
    void toNextPage();
    void toPrevPage();
    bool arrowTapsTaken() const;
    void buildPanels();
    void buildPopups();
    void openPopUp(PopUp* popup);
    IFSelectPanel* shownPanel() const;
    AdManager* ads() const;

    std::shared_ptr<rt::Timer> time_id;
    bool listening = false;

    int headerStdX = 0, headerStdY = 0;
    int pageNoMcStdX = 0, pageNoMcStdY = 0;
    int nextBtnStdX = 0, nextBtnStdY = 0;
    int prevBtnStdX = 0, prevBtnStdY = 0;
    bool headerOpenedFlg = false;
    bool pageNoMcOpenedFlg = false;
    bool nextBtnOpenedFlg = false;
    bool prevBtnOpenedFlg = false;

    PopupHost popupHost{[this] { return popupVector; }};
};
