#pragma once
// The application object: the document clip, one per run. Every part of the game reaches
// the managers, the screen values and the shared flags through Main::getInstance().
//
// Its constructor is the whole start-up, in a fixed order (stores, stage and screen, ad
// manager, first-launch record, web-ad slots, scene controller, the other managers, first-run
// keys, install report) and ends by showing the maker's splash, which hands over to the first
// scene. Its frame step is the main loop: the save state's flush and, every 25th frame, the
// sound-off flag. It passes the application's deactivate, activate and exiting to MainShori.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/MovieClip.h"

namespace rt {
class Event;
class EventDispatcher;
}  // namespace rt

class MySqlLite;
class AdManager;
class Ad;
class SceneController;
class MyTweet;
class MyClickManager;
class Pro;
class StatusManager;
class SoundMaster;
class BitmapDataMaster;
class VideoRewardsPlus;
class MyDB;
class MyMovie;

class Main : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "Main";

    static constexpr int DEFALT_FPS = 24;
    static constexpr int stageWidth = 640;
    static constexpr int stageHeight = 1120;
    static constexpr int STAGE_HEIGHT_MAX = 1160;
    static constexpr int STDX_MAX = -100;
    static constexpr int STDY_MAX = -20;
    static constexpr int OS_TYPE_IOS = 0;
    static constexpr int OS_TYPE_ANDROID = 1;
    static constexpr int OS_TYPE_OTHERS = 2;

    // The scenes of the game, registered with the scene controller in this order when their
    // class is known to the class registry.
    static constexpr const char* SCENE_CLASSES[] = {"TitleScene", "DataScene", "GameScene"};
    static constexpr const char* TITLE_SCENE = "TitleScene";
    static constexpr const char* SPLASH_NAME = "qx_splash";
    static constexpr const char* FIRST_LAUNCH_SO = "quarno_first_launch_cross";

    // The application object of this run, or null before one is built.
    static Main* getInstance();

    // The start-up. A second application object changes nothing and owns nothing.
    Main();

    // Builds the object without the start-up: only the instance, the configuration and the
    // screen values, for tests of the parts that read them.
    struct Bare {};
    explicit Main(Bare);
    ~Main() override;

    // Loads the game data: master tables, icons, save state, sound-off flag. Called once, by
    // the scene controller, just before the first scene is built.
    void _start();
    // The first-launch record: sets show_cross from the second launch on.
    void save_first_launch();

    // Call-backs of the own full-screen ad and the own app wall (the integers are not read).
    void call_zengamen_ok();
    void call_zengamen_ng();
    void call_zengamen_stop(int code);
    void call_appJisha_stop(int code);

    // Registers a scene class with the scene controller and keeps the order.
    using SceneFactory = std::function<std::shared_ptr<rt::DisplayObject>()>;
    void registScene(const std::string& className, SceneFactory factory);
    const std::vector<std::string>& sceneClasses() const { return sceneClasses_; }
    // Where the splash hands over: the title scene, or until it exists the first registered
    // scene; the title scene's name when none is registered (the change is then refused).
    std::string firstSceneClass() const;
    bool isMainLoopAttached() const { return mainLoopAttached_; }

    // Configuration.
    int appID = 122;
    std::string appName = "ピポラッカ";
    std::string appPrefix = "pomla2";
    std::string vNo = "1.4.0";
    std::string domain;
    std::string push_domain;
    std::string push_client_id = "1";
    std::string push_app_id = "qx-pomla2";

    // Screen values.
    int displayWidth = 640;
    int displaynHeight = 1120;
    int stdX = 0;
    int stdY = 0;
    int fps = DEFALT_FPS;

    // Managers and services, kept for the whole run.
    std::shared_ptr<MySqlLite> so;
    std::shared_ptr<AdManager> adManager;
    std::shared_ptr<Ad> ad_fotter;
    std::shared_ptr<Ad> ad_rectan600;
    std::shared_ptr<SceneController> sceneController;
    std::shared_ptr<MyTweet> myTW;
    std::shared_ptr<MyClickManager> myClickManager;
    std::shared_ptr<Pro> pro;
    StatusManager* stm = nullptr;  // the save state's own single instance
    std::shared_ptr<SoundMaster> soundMaster;
    std::shared_ptr<BitmapDataMaster> bitmapDataMaster;
    VideoRewardsPlus* videoRewards = nullptr;  // the video player's own single instance
    std::shared_ptr<MyDB> myDB;
    std::shared_ptr<MyMovie> myMovie;

    // State shared between parts.
    int chudanFlg = 0;
    bool canUseVideo = false;
    int osType = OS_TYPE_OTHERS;
    bool soundNGFlg = false;
    bool soSaveFlg = false;
    bool retryFlg = false;
    int lastPlayStageNo = -1;
    bool startTitleFlg = false;
    static bool show_cross;

protected:
    void becomeInstance();

private:
    static constexpr int SO_SAVE_CNT_MAX = 24;

    void readSettings();
    void setStd();
    void listenApplication();
    void buildAdManager();
    void buildSceneController();
    void registGameScenes();
    void setOsType();
    void writeFirstRunKeys();
    void sendInstallReport();
    void showSplash();
    void attachMainLoop();
    void detachMainLoop();
    void releaseServices();

    void play_loop(rt::Event& event);
    void _onActivate(rt::Event& event);
    void _onDeactivate(rt::Event& event);
    void _onExiting(rt::Event& event);
    // What a suspend or an exit must not lose: a sound toggle not yet stored and a save-state
    // change not yet flushed, written before the app store's flush.
    void writePending();
    void writeSoundFlag();
    void resumeAdSlots();

    int soSaveCnt = 0;
    bool started_ = false;  // this object ran the start-up
    bool mainLoopAttached_ = false;
    std::vector<std::string> sceneClasses_;
    std::weak_ptr<rt::EventDispatcher> application_;  // where the lifecycle listeners are

    static Main* instance_;
};
