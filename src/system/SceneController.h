#pragma once
// Switches between the game's scenes behind the curtain clip Loading. The old scene is taken
// down and the new one built while the curtain covers the stage (its frame 10); the new one
// is started only once the frame rate has settled again (the frame-rate gate). Up to two
// scenes wait under the current one. Suspend and resume go to the started scene; black
// strips cover the areas above and below the stage on very tall displays.
//
// The controller is a clip that never joins the display tree: it steps its changes on its
// own per-frame event. Scene classes are registered by name with a factory; the name is the
// class's text form in the errors.
//
// The gate counts every per-frame step from the change on and is tested from the curtain's
// frame 10: it passes once int(Main::fps × window) × share steps fell within the window's
// milliseconds; a count that took too long starts again, but never beyond
// FPS_GATE_GIVE_UP_MS after the change began, so a slow device is not kept behind the
// curtain for ever.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "display/MovieClip.h"
#include "system/IFScene.h"

namespace rt {
class Bitmap;
class DisplayObject;
class Event;
}  // namespace rt

class AdManager;
class BaseInterAdMC;
class Loading;
class Main;

class DebugMonitor;

class SceneController : public rt::MovieClip {
public:
    // Builds a new instance of a scene class: a display object that implements IFScene.
    using SceneFactory = std::function<std::shared_ptr<rt::DisplayObject>()>;

    static constexpr int STAGE_HEIGHT_MAX = 1160;
    static constexpr int FPS_GATE_GIVE_UP_MS = 3000;
    // The kinds of change (changeDiv).
    static constexpr int CHANGE_SWITCH = 0;  // toScene
    static constexpr int CHANGE_STACK = 1;   // addScene
    static constexpr int CHANGE_RETURN = 2;  // toTaikiFukki, toTaikiAndTaikiFukki

    // `main` is the application clip the scenes, the curtain and the strips are added to;
    // `adManager` may be null (no own interstitial then shows or holds the curtain).
    SceneController(Main* main, AdManager* adManager);
    ~SceneController() override;

    // Set-up.
    void registScence(const std::string& className, SceneFactory factory);
    // A class-backed scene T, named by T::CLASS_NAME and built with rt::make<T>().
    template <class T>
    void registScence();
    void set_fps_ok_per(int per = 80);
    void set_fps_ok_sec(double sec = 0.5);
    // The same for the next scene start only.
    void onetime_set_fps_ok_per(int per = 80);
    void onetime_set_fps_ok_sec(double sec = 0.5);
    void set_scene_change_dispose(bool dispose);

    // Changes. The Boolean lets the change count for and show the own interstitial.
    // Switch to a new instance of a registered class; the current and all waiting scenes are
    // left. An unregistered class is refused before anything changes.
    void toScene(const std::string& className, bool interAD_display = true);
    // Stack a new instance over the current scene, which waits; at most two scenes wait.
    void addScene(const std::string& className, bool interAD_display = true);
    // Leave the current scene and return to the first-level waiting one.
    void toTaikiFukki(bool interAD_display = true);
    // Leave the current scene and the first-level waiting one; return to the second level.
    void toTaikiAndTaikiFukki(bool interAD_display = true);
    template <class T>
    void toScene(bool interAD_display = true) { toScene(T::CLASS_NAME, interAD_display); }
    template <class T>
    void addScene(bool interAD_display = true) { addScene(T::CLASS_NAME, interAD_display); }

    // Queries. A class is given by its name; "" stands for none.
    IFScene* getTaikiScene() const;
    std::string getTaikiClass() const;
    IFScene* getTaikiAndTaikiScene() const;
    std::string getTaikiAndTaikiClass() const;
    // The current scene and class once started, else none.
    IFScene* getStartScene() const;
    std::string getStartClass() const;
    // The first-level waiting class, else the class left last, else "".
    std::string getBeforeClass() const;
    // The first ancestor of the object whose class is registered and is the current class.
    IFScene* getParentScene(const rt::DisplayObject* obj) const;

    // Suspend and resume of the app, passed on to the started scene.
    void _chudan();
    void _active();

    // The one-time push prompt, called by the title at each start.
    void push_display();
    // Makes the strips once (on tall displays) and raises them above everything.
    void blackObiDisplay();

    // Adds the frame-rate and memory overlay at a point and keeps it on top after each
    // change. Nothing in the game calls it; it is there for development.
    void set_debug_on(double x, double y);
    bool debug = false;

    // Raised by the push prompt, consumed by the next resume.
    int pushCnt = 0;
    // 1 once the first scene of the run was built (and the game data loaded through it).
    int firstLoadFlg = 0;

    // Inspection.
    bool isStart() const { return is_start; }
    int changeKind() const { return changeDiv; }
    Loading* curtain() const { return loading.get(); }
    rt::DisplayObject* topStrip() const;
    rt::DisplayObject* bottomStrip() const;

private:
    struct Registration {
        std::string className;
        SceneFactory factory;
    };
    using ScenePtr = std::shared_ptr<rt::DisplayObject>;

    static IFScene* asScene(const ScenePtr& s);
    static std::string notRegisteredMessage(const std::string& className);
    const Registration* findRegistration(const std::string& className) const;
    void requireRegistered(const std::string& className) const;

    void commonStart();
    void changeStep();
    void switchAtCurtain();
    void raiseDebugMonitor();
    void deleteLeftScenes();
    void deleteScene(ScenePtr& scene);
    void buildOrPutBack();
    ScenePtr buildScene(const std::string& className);
    void gateStep();
    void startCurrentScene();
    void holdCurtain();
    void addOnTop(const ScenePtr& obj);
    void removeFromMain(const ScenePtr& obj);
    rt::DisplayObjectContainer* application() const;

    // The ad and app-start calls, each in one place, all tolerating a null manager.
    BaseInterAdMC* interAd() const;
    void countSceneChange();
    bool isSceneChangeDispOn() const;
    void stopOwnAds();
    bool isInterAdDisplayed() const;
    void raiseInterAd();
    bool interAdCheck();
    void storeAdId();
    void startMain();
    int storedPushFlg() const;
    void registPush();
    void storePushFlg();
    void raiseZengamenCnt();
    static int unixSeconds();

    Main* main;
    AdManager* adManager;
    std::vector<Registration> sceneArr;

    ScenePtr targetScene;
    std::string targetClass;
    ScenePtr beforeScene;
    std::string beforeClass;
    ScenePtr taikiScene;
    std::string taikiClass;
    ScenePtr taikiScene2;
    std::string taikiClass2;
    std::weak_ptr<rt::DisplayObject> chudanScene;
    // A two-level return: the first-level waiting scene is passed over and deleted.
    bool passOverTaiki = false;

    std::shared_ptr<Loading> loading;
    int changeDiv = CHANGE_SWITCH;
    bool is_start = false;

    int fpsCnt = 0;
    int fpsCheckTime = 0;
    int changeStartTime = 0;
    double def_fps_ok_per = 0.8;
    double def_fps_ok_sec = 0.5;
    double onetime_fps_ok_per = 0;
    double onetime_fps_ok_sec = 0;
    double use_fps_ok_per = 0.8;
    double use_fps_ok_sec = 0.5;
    bool interAD_display = true;
    bool disposeFlg = false;

    std::shared_ptr<rt::MovieClip> blackTopMC;
    std::shared_ptr<rt::MovieClip> blackBottomMC;
    std::shared_ptr<rt::Bitmap> blackTopB;
    std::shared_ptr<rt::Bitmap> blackBottomB;
    int blackMCAddFlg = 0;
    std::shared_ptr<DebugMonitor> debugMC;
};

template <class T>
void SceneController::registScence() {
    static_assert(std::is_base_of_v<IFScene, T> && std::is_base_of_v<rt::DisplayObject, T>,
                  "a scene is a display object that implements IFScene");
    registScence(T::CLASS_NAME, [] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<T>()); });
}
