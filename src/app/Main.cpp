#include "app/Main.h"

#include <algorithm>
#include <cmath>

#include "app/StatusManager.h"
#include "com/admob/AdmobAdvert.h"
#include "com/umeng/UMeng.h"
#include "common/GameSettings.h"
#include "common/MyTweet.h"
#include "common/MyUtil.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "events/Event.h"
#include "lib/BitmapDataMaster.h"
#include "lib/InterAdMC.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardsPlus.h"
#include "app/qx_splash.h"
#include "storage/SharedObject.h"
#include "system/Ad.h"
#include "system/AdManager.h"
#include "system/MainShori.h"
#include "system/MyClickManager.h"
#include "system/MyDB.h"
#include "system/MyMovie.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

Main* Main::instance_ = nullptr;
bool Main::show_cross = false;

namespace {

// The document class: the front ends create the application object by this name.
struct Registration {
    Registration() {
        rt::ClassRegistry::instance().add<Main>(
            Main::CLASS_NAME, [](const rt::ClassRegistry::Args&) { return std::make_shared<Main>(); });
    }
} registration;

constexpr double PRESS_LIGHTNESS = -0.3;

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }
bool onIOS() { return contains(rt::Capabilities::manufacturer(), "iOS"); }
bool onAndroid() { return contains(rt::Capabilities::manufacturer(), "Android"); }

// Stored values come back as text after a restart; a missing key counts as 0.
int storedInt(const MySqlLite& store, const char* key) { return store.data.get(key).toInt(); }

}  // namespace

Main* Main::getInstance() { return instance_; }

Main::Main(Bare) : rt::MovieClip(std::string(CLASS_NAME)) { becomeInstance(); }

Main::Main() : rt::MovieClip(std::string(CLASS_NAME)) {
    if (instance_) return;  // 1
    becomeInstance();
    started_ = true;
    // The video player and the ad manager share the handshake flags of the resume.
    VideoRewardsPlus::bindShell({&MainShori::isPlayingVideo, &MainShori::fukkiVideo, &MainShori::chudanFukkiOn,
                                 &MainShori::houchiOn, [](Main* m) { MainShori::_active(m); }});
    readSettings();
    myDB = std::make_shared<MyDB>();
    myMovie = std::make_shared<MyMovie>();

    so = MySqlLite::getLocal(appPrefix);  // 2: the first store names the database files
    MainShori::_constract(this);          // 3
    setStd();                             // 4
    listenApplication();                  // 5
    buildAdManager();                     // 6
    save_first_launch();                  // 7
    ad_fotter = adManager->addFotter();   // 8
    ad_rectan600 = adManager->addRectangle(600);
    buildSceneController();  // 9
    myTW = std::make_shared<MyTweet>(domain, appName, appPrefix);        // 10
    myClickManager = std::make_shared<MyClickManager>(PRESS_LIGHTNESS);  // 11
    pro = std::make_shared<Pro>(this);                                   // 12
    stm = StatusManager::getInstance();                                  // 13
    soundMaster = std::make_shared<SoundMaster>(this);                   // 14
    bitmapDataMaster = std::make_shared<BitmapDataMaster>(this);         // 15
    videoRewards = VideoRewardsPlus::getInstance();                      // 16
    canUseVideo = videoRewards->create();
    setOsType();           // 17
    writeFirstRunKeys();   // 18
    sendInstallReport();   // 19
    sceneController->onetime_set_fps_ok_per(60);  // 20
    sceneController->onetime_set_fps_ok_sec(0.5);
    attachMainLoop();  // 21
    showSplash();      // 22
}

Main::~Main() {
    if (started_) {
        if (auto app = application_.lock()) app->removeEventListenersOf(this);
        detachMainLoop();
        VideoRewardsPlus::unbindShell();
        releaseServices();
    }
    if (instance_ == this) instance_ = nullptr;
}

// The run's services go in an order that lets each still reach what it uses: the scenes and
// the splash first, the ad manager after the slots it lists. The bridges' native contexts close with the run, while
// the platform's extension registry is still there (it is gone by the time statics are
// destroyed at the end of the process).
void Main::releaseServices() {
    sceneController.reset();
    removeChildren();
    myMovie.reset();
    myDB.reset();
    bitmapDataMaster.reset();
    soundMaster.reset();
    myClickManager.reset();
    myTW.reset();
    ad_rectan600.reset();
    ad_fotter.reset();
    adManager.reset();
    pro.reset();
    AdmobAdvert::resetInstance();
    UMeng::resetInstance();
}

void Main::becomeInstance() {
    if (!instance_) instance_ = this;
}

// ---- start-up steps ----------------------------------------------------------------------

void Main::readSettings() {
    domain = GameSettings::text("domain", "");
    push_domain = GameSettings::text("push_domain", "");
    MyUtil::storeHost = GameSettings::text("storeHost", MyUtil::storeHost);
    MyUtil::storeAppID = GameSettings::text("storeAppID", MyUtil::storeAppID);
    push_app_id = "qx-" + appPrefix;
}

void Main::setStd() {
    stdX = std::max(int(std::trunc((stageWidth - displayWidth) / 2.0)), STDX_MAX);
    stdY = std::max(int(std::trunc((stageHeight - displaynHeight) / 2.0)), STDY_MAX);
}

void Main::listenApplication() {
    rt::NativeApplication& app = rt::NativeApplication::instance();
    app.addEventListener(rt::Event::ACTIVATE, this, [this](rt::Event& e) { _onActivate(e); });
    app.addEventListener(rt::Event::DEACTIVATE, this, [this](rt::Event& e) { _onDeactivate(e); });
    app.addEventListener(rt::Event::EXITING, this, [this](rt::Event& e) { _onExiting(e); });
    application_ = app.shared_from_this();
}

void Main::buildAdManager() {
    adManager = std::make_shared<AdManager>(this, domain, appID, appPrefix, vNo);
    adManager->useJishaZengamen();
    auto& library = rt::Library::instance();
    adManager->useJishaWall(library.bitmapData("JishaBackground"), library.bitmapData("JishaCloseBtn"),
                            library.bitmapData("JishaTitle"));
    adManager->useInterAdMC();
    InterAdMC& inter = *adManager->interAdMC;
    inter.setSceneChangeDispCnt(3);
    inter.setSceneChangeDispSec(30);
    inter.setHouchiDispSec(60);
    inter.setSceneChangeOn(false);
    inter.setHouchiOn(true);
    inter.setChudanFukkiOn(true);
    if (onAndroid()) {
        inter.setHouchiOn(false);
        inter.setChudanFukkiOn(false);
    }
}

void Main::save_first_launch() {
    auto record = rt::SharedObject::getLocal(FIRST_LAUNCH_SO);
    rt::Value data = record->data();  // shares the record's object
    if (data.get("first_launch").toInt() != 1) {
        data.set("first_launch", 1);
        record->flush();
    } else {
        show_cross = true;
    }
}

void Main::buildSceneController() {
    sceneController = std::make_shared<SceneController>(this, adManager.get());
    sceneController->set_scene_change_dispose(true);
    sceneController->set_fps_ok_per(70);
    sceneController->set_fps_ok_sec(1);
    registGameScenes();
}

// The scene classes are built by other parts of the game; each is registered once the class
// registry knows it, so the application starts with whichever of them this build has.
void Main::registGameScenes() {
    auto& classes = rt::ClassRegistry::instance();
    for (const char* name : SCENE_CLASSES) {
        if (!classes.has(name)) continue;
        std::string className = name;
        registScene(className, [className] { return rt::ClassRegistry::instance().create(className); });
    }
}

void Main::registScene(const std::string& className, SceneFactory factory) {
    sceneController->registScence(className, std::move(factory));
    if (std::find(sceneClasses_.begin(), sceneClasses_.end(), className) == sceneClasses_.end())
        sceneClasses_.push_back(className);
}

// The title, or while the build has none the first registered scene that can stand first:
// the play scene cannot, since it plays the stage chosen on the title's select screen.
std::string Main::firstSceneClass() const {
    if (std::find(sceneClasses_.begin(), sceneClasses_.end(), TITLE_SCENE) != sceneClasses_.end()) return TITLE_SCENE;
    for (const auto& name : sceneClasses_)
        if (name != "GameScene") return name;
    return TITLE_SCENE;
}

void Main::setOsType() {
    if (onIOS()) osType = OS_TYPE_IOS;
    else if (onAndroid()) osType = OS_TYPE_ANDROID;
}

void Main::writeFirstRunKeys() {
    if (storedInt(*so, "ini") != 0) return;
    so->data.set("ini", 1);
    so->data.set("op", 0);
    so->data.set("ed", 0);
    so->flush();
}

// Sent at every start until one report succeeds (only a success sets "install").
void Main::sendInstallReport() {
    if (storedInt(*so, MyDB::INSTALL_KEY) != 0) return;
    myDB->_install(domain, appPrefix, so, onIOS() ? MyDB::OS_IOS : MyDB::OS_OTHER);
}

void Main::showSplash() {
    auto splash = rt::make<qx_splash>();
    splash->setName(SPLASH_NAME);
    addChild(splash);
    splash->_start();
}

// ---- game data ---------------------------------------------------------------------------

void Main::_start() {
    if (pro) pro->_init();
    if (bitmapDataMaster) bitmapDataMaster->_init();
    if (stm) stm->_init();
    if (so) soundNGFlg = storedInt(*so, "soundNg") != 0;
}

// ---- main loop ---------------------------------------------------------------------------

void Main::attachMainLoop() {
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { play_loop(e); });
    mainLoopAttached_ = true;
}

void Main::detachMainLoop() {
    removeEventListener(rt::Event::ENTER_FRAME, this);
    mainLoopAttached_ = false;
}

void Main::play_loop(rt::Event& event) {
    if (stm) stm->play_loop(&event);
    // The check falls on every 25th frame: 24 frames count up, the 25th checks.
    if (soSaveCnt < SO_SAVE_CNT_MAX) {
        ++soSaveCnt;
        return;
    }
    soSaveCnt = 0;
    if (!soSaveFlg) return;
    writeSoundFlag();
    so->flush();
}

void Main::writeSoundFlag() {
    soSaveFlg = false;
    so->data.set("soundNg", soundNGFlg ? 1 : 0);
}

// ---- application events ------------------------------------------------------------------

void Main::writePending() {
    if (soSaveFlg && so) writeSoundFlag();
    if (stm) stm->play_loop();
}

void Main::_onDeactivate(rt::Event&) {
    if (chudanFlg == 1) return;  // already suspended: nothing to do again
    writePending();
    MainShori::_chudan(this);
    detachMainLoop();
}

void Main::_onActivate(rt::Event&) {
    if (chudanFlg == 0) return;  // no suspend before it
    MainShori::_active(this);
    attachMainLoop();
}

void Main::_onExiting(rt::Event&) {
    writePending();
    MainShori::_exit(this);
    detachMainLoop();
}

// ---- own-ad call-backs -------------------------------------------------------------------

void Main::resumeAdSlots() {
    if (adManager) adManager->_adActiveAll();
}

void Main::call_zengamen_ok() {}

void Main::call_zengamen_ng() {
    GameSettings::debug("call_zengamen_ng");
    resumeAdSlots();
}

void Main::call_zengamen_stop(int) { resumeAdSlots(); }

void Main::call_appJisha_stop(int) { resumeAdSlots(); }
