#pragma once
// The application object: the document clip, one per run. Every part of the game reaches
// the managers, the screen values and the shared flags through Main::getInstance().
#include <memory>
#include <string>

#include "display/MovieClip.h"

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

    // The application object of this run, or null before one is built.
    static Main* getInstance();

    // Builds the object without the start-up: only the instance, the configuration and the
    // screen values, for tests of the parts that read them.
    struct Bare {};
    explicit Main(Bare);
    ~Main() override;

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
    static Main* instance_;
};
