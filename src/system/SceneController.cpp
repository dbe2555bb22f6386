/*
 * Carries out a scene change in two halves. The request (toScene, addScene or one of the two
 * returns) notifies the scenes concerned and rearranges the scene fields at once, then commonStart
 * puts up the curtain and subscribes changeStep. On later frames changeStep counts, has
 * switchAtCurtain delete, build or put back scenes at FRAME_SWITCH, and then asks gateStep whether
 * the target may start. changeDiv and passOverTaiki carry the kind of change from the first half
 * to the second. targetScene is empty between a request for a new scene and that frame, so code
 * running in between must allow for null.
 */
#include "system/SceneController.h"

#include "system/DebugMonitor.h"

#include <cmath>
#include <exception>

#include "app/Main.h"
#include "clips/scene/Loading.h"
#include "device/Capabilities.h"
#include "display/Bitmap.h"
#include "display/Library.h"
#include "events/Event.h"
#include "player/AutomationRoots.h"
#include "player/Player.h"
#include "common/MyTweet.h"
#include "lib/BaseInterAdMC.h"
#include "lib/InterAdMC.h"
#include "system/AdManager.h"
#include "system/MySqlLite.h"
#include "system/ZrPushIOS.h"

namespace {
const char* const STRIP_BITMAP = "BlackObi";
const char* const SCENE_ROOT = "scene";
constexpr int STRIP_TOP_Y = -174;      // 0 - 25 - 150 + 1: covers -174 to -24
constexpr int STRIP_BOTTOM_Y = 1134;   // 960 + 175 - 1: covers 1134 to 1284
constexpr int STRIP_WIDTH = 640;
constexpr int STRIP_HEIGHT = 150;
}  // namespace

SceneController::SceneController(Main* main, AdManager* adManager) : main(main), adManager(adManager) {
    loading = rt::make<Loading>();
    blackObiDisplay();
    // The callback reads targetScene when it is asked, so it follows scene changes without being
    // registered again.
    rt::AutomationRoots::instance().add(SCENE_ROOT, [this](const std::string&) { return targetScene.get(); });
}

// Both registrations hold callbacks that capture this, so they have to go before the object does.
SceneController::~SceneController() {
    rt::AutomationRoots::instance().remove(SCENE_ROOT);
    removeEventListener(rt::Event::ENTER_FRAME, this);
}

// ---- set-up ----

// Registering a class again replaces its factory: one class, one way to build it.
void SceneController::registScence(const std::string& className, SceneFactory factory) {
    for (auto& r : sceneArr) {
        if (r.className == className) {
            r.factory = std::move(factory);
            return;
        }
    }
    sceneArr.push_back({className, std::move(factory)});
}

// Takes a percentage and stores a share: 80 becomes 0.8.
void SceneController::set_fps_ok_per(int per) { def_fps_ok_per = per / 100.0; }
void SceneController::set_fps_ok_sec(double sec) { def_fps_ok_sec = sec; }
// A value of 0 or below counts as not set, and commonStart then takes the default. Share and
// window are chosen separately, so one can be overridden without the other.
void SceneController::onetime_set_fps_ok_per(int per) { onetime_fps_ok_per = per / 100.0; }
void SceneController::onetime_set_fps_ok_sec(double sec) { onetime_fps_ok_sec = sec; }
void SceneController::set_scene_change_dispose(bool dispose) { disposeFlg = dispose; }

// ---- changes ----

void SceneController::toScene(const std::string& className, bool interAD) {
    // Refused here, not at the curtain's frame 10, where the scenes being left would already
    // be gone and nothing could be built in their place.
    requireRegistered(className);
    changeDiv = CHANGE_SWITCH;
    interAD_display = interAD;
    // The first scene of all replaces nothing and is not counted as a change.
    if (targetScene && interAD_display) countSceneChange();
    // When a switch is requested before an earlier one has built its scene, targetScene is empty.
    // beforeScene then keeps the scene recorded earlier, so it is still deleted at the curtain.
    if (targetScene) {
        beforeScene = targetScene;
        beforeClass = targetClass;
        asScene(beforeScene)->_remove();
    }
    // Waiting scenes are only notified here. Their pointers stay set because deleteLeftScenes
    // needs them to delete the scenes under the curtain.
    if (taikiScene) asScene(taikiScene)->_remove();
    if (taikiScene2) asScene(taikiScene2)->_remove();
    passOverTaiki = false;
    targetClass = className;
    targetScene = nullptr;
    commonStart();
}

void SceneController::addScene(const std::string& className, bool interAD) {
    if (taikiScene2) throw std::runtime_error("★ERROR:addSceneは二回まで！！！");
    requireRegistered(className);
    changeDiv = CHANGE_STACK;
    interAD_display = interAD;
    if (interAD_display) countSceneChange();
    // The first level must move down before the current scene is written into it. With A waiting,
    // B current and C requested, A goes to the second level, B to the first, and C becomes the
    // target.
    taikiScene2 = std::move(taikiScene);
    taikiClass2 = std::move(taikiClass);
    taikiScene = nullptr;
    taikiClass.clear();
    if (targetScene) {
        taikiScene = targetScene;
        taikiClass = targetClass;
        // The scene is told to wait now but stays on the display until the curtain covers it, when
        // deleteLeftScenes removes it without deleting it.
        asScene(taikiScene)->_taiki();
    }
    passOverTaiki = false;
    targetClass = className;
    targetScene = nullptr;
    commonStart();
}

void SceneController::toTaikiFukki(bool interAD) {
    // Without a current scene there is nothing to leave, and without a waiting one nothing
    // to return to: nothing changes then, not even the kind of a change that may be running,
    // whose frame 10 would otherwise look for a returning scene that is not there.
    if (!targetScene || !taikiScene) return;
    changeDiv = CHANGE_RETURN;
    interAD_display = interAD;
    if (interAD_display) countSceneChange();
    beforeScene = targetScene;
    beforeClass = targetClass;
    asScene(beforeScene)->_remove();
    // Everything moves up one level: with A on the second level, B on the first and C current, B
    // becomes the target, A the first level, and the second is empty. The target is an existing
    // instance, so nothing is built later.
    targetScene = std::move(taikiScene);
    targetClass = std::move(taikiClass);
    taikiScene = std::move(taikiScene2);
    taikiClass = std::move(taikiClass2);
    taikiScene2 = nullptr;
    taikiClass2.clear();
    passOverTaiki = false;
    commonStart();
}

void SceneController::toTaikiAndTaikiFukki(bool interAD) {
    // Only the second level is required, as that is where the return leads; the first may be
    // empty.
    if (!targetScene || !taikiScene2) return;
    changeDiv = CHANGE_RETURN;
    interAD_display = interAD;
    if (interAD_display) countSceneChange();
    beforeScene = targetScene;
    beforeClass = targetClass;
    asScene(beforeScene)->_remove();
    // The first level stays recorded until it is deleted at frame 10.
    if (taikiScene) asScene(taikiScene)->_remove();
    targetScene = std::move(taikiScene2);
    targetClass = std::move(taikiClass2);
    taikiScene2 = nullptr;
    taikiClass2.clear();
    // Tells deleteLeftScenes that the scene still held in taikiScene is to be deleted, which a
    // one-level return must not do.
    passOverTaiki = true;
    commonStart();
}

void SceneController::commonStart() {
    // Until startCurrentScene sets this again, getStartScene answers null and suspend and resume
    // are not passed on.
    is_start = false;
    if (isSceneChangeDispOn() && interAD_display) stopOwnAds();
    fpsCheckTime = rt::getTimer();
    // Kept apart from fpsCheckTime: that one moves forward whenever the gate restarts its count,
    // while this one stays at the start of the change and bounds the whole wait.
    changeStartTime = fpsCheckTime;
    fpsCnt = 0;
    // The values are fixed for this change here, so a setter called while the curtain is up
    // affects a later change only.
    use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
    use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event&) { changeStep(); });
    if (auto* app = application()) app->addChild(loading);
    loading->gotoAndPlay(Loading::FRAME_SHOW);
}

// ---- the per-frame step of a change ----

void SceneController::changeStep() {
    ++fpsCnt;  // every step counts, the curtain's run-up included
    int frame = loading->currentFrame();
    if (frame < Loading::FRAME_SWITCH) return;
    // The test is for equality, so the switch relies on FRAME_HOLD lying after FRAME_SWITCH. If
    // both were the same frame, each further step would switch again; if it lay before, the gate
    // would not be reached.
    if (frame == Loading::FRAME_SWITCH) switchAtCurtain();
    gateStep();
}

// The order sets the stacking. The scene is added first, then the curtain over it, the strips over
// the curtain, a showing interstitial raised within its own parent, and the debug overlay last. A
// new layer has to be inserted at its place in this sequence.
void SceneController::switchAtCurtain() {
    deleteLeftScenes();
    buildOrPutBack();
    if (auto* app = application()) app->addChild(loading);
    blackObiDisplay();
    loading->gotoAndStop(Loading::FRAME_HOLD);
    if (isInterAdDisplayed()) raiseInterAd();
    raiseDebugMonitor();
}

void SceneController::set_debug_on(double x, double y) {
    // The overlay is created on the first call; later calls only move it and raise it again.
    if (!debugMC) debugMC = std::make_shared<DebugMonitor>();
    debug = true;
    debugMC->setX(x);
    debugMC->setY(y);
    raiseDebugMonitor();
}

void SceneController::raiseDebugMonitor() {
    if (!debugMC) return;
    if (auto* app = application()) app->addChild(debugMC);
}

void SceneController::deleteLeftScenes() {
    // A scene being left is deleted whatever kind of change follows: a stacking or return
    // requested during a switch must not leave the switch's old scene on the display.
    if (beforeScene) deleteScene(beforeScene);
    switch (changeDiv) {
        case CHANGE_SWITCH:
            if (taikiScene) deleteScene(taikiScene);
            taikiClass.clear();
            if (taikiScene2) deleteScene(taikiScene2);
            taikiClass2.clear();
            break;
        case CHANGE_STACK:
            // Only taken off the display: taikiScene keeps the instance alive with its state,
            // ready for a return.
            removeFromMain(taikiScene);
            break;
        case CHANGE_RETURN:
            if (passOverTaiki) {
                if (taikiScene) deleteScene(taikiScene);
                taikiClass.clear();
                // Cleared once used, so that the next one-level return keeps its waiting scene.
                passOverTaiki = false;
            }
            break;
    }
}

// Takes the field itself and empties it before calling _delete, so code reached from there no
// longer finds the scene through that field. The local pointer keeps the object alive until it has
// left the display.
void SceneController::deleteScene(ScenePtr& scene) {
    ScenePtr s = std::move(scene);
    scene = nullptr;
    asScene(s)->_delete();
    // Waiting scenes normally left the display when they were stacked; one whose stacking
    // was overtaken before its frame 10 is still there.
    removeFromMain(s);
}

void SceneController::buildOrPutBack() {
    // A return already set targetScene in the request, so the waiting instance only goes back on
    // the display.
    if (changeDiv == CHANGE_RETURN) {
        addOnTop(targetScene);
        blackObiDisplay();
        return;
    }
    const Registration* reg = findRegistration(targetClass);
    if (!reg) throw std::runtime_error(notRegisteredMessage(targetClass));
    // Runs once, ahead of the first factory call, so the first scene is constructed after main's
    // _start has returned.
    if (firstLoadFlg == 0) {
        firstLoadFlg = 1;
        storeAdId();
        startMain();
    }
    // From here targetScene is set, but is_start stays false until the gate lets the scene begin.
    targetScene = buildScene(targetClass);
    addOnTop(targetScene);
    blackObiDisplay();
}

SceneController::ScenePtr SceneController::buildScene(const std::string& className) {
    ScenePtr s = findRegistration(className)->factory();
    // Checked here because later steps call through asScene(targetScene) without a null test; a
    // factory result without IFScene would give them a null pointer.
    if (!s || !dynamic_cast<IFScene*>(s.get()))
        throw std::logic_error("the factory of " + className + " built no scene (a display object with IFScene)");
    return s;
}

// Needs enough steps within a short enough time. With fps 24, a window of 0.5 and a share of 0.8,
// needed is 12 × 0.8 = 9.6, so the tenth step is the first that can pass, and it must come no
// later than 500 ms after fpsCheckTime.
void SceneController::gateStep() {
    int now = rt::getTimer();
    // int(fps × window) × share steps of the gate in use, compared as real numbers.
    double needed = double(int(main->fps * use_fps_ok_sec)) * use_fps_ok_per;
    bool overdue = now - changeStartTime >= FPS_GATE_GIVE_UP_MS;
    if (fpsCnt < needed && !overdue) return;
    // Enough steps, but too slowly: with a 0.5 window, a count completed after 700 ms is dropped
    // and a new one begins now. Once the change is overdue, neither this test nor the step count
    // holds it back.
    if (now - fpsCheckTime > 1000 * use_fps_ok_sec && !overdue) {
        fpsCnt = 0;
        fpsCheckTime = now;
        return;
    }
    // An interstitial holds the curtain even when the change is overdue. The listener stays
    // subscribed, so the gate is tested again on later steps and the scene starts only after the
    // interstitial is gone.
    if (isInterAdDisplayed() || interAdCheck()) {
        holdCurtain();
        return;
    }
    startCurrentScene();
}

void SceneController::startCurrentScene() {
    loading->play();
    // Unsubscribing and setting is_start come before the call into the scene. A scene that
    // requests another change from its _start or _fukki subscribes anew and clears is_start
    // through commonStart; doing these steps afterwards would undo that.
    removeEventListener(rt::Event::ENTER_FRAME, this);
    is_start = true;
    if (changeDiv == CHANGE_RETURN) asScene(targetScene)->_fukki();
    else asScene(targetScene)->_start();
    onetime_fps_ok_per = 0;
    onetime_fps_ok_sec = 0;
}

void SceneController::holdCurtain() { loading->gotoAndStop(Loading::FRAME_HOLD); }

// ---- queries ----

IFScene* SceneController::getTaikiScene() const { return asScene(taikiScene); }
// The scene pointer decides, not the stored name, so a name without a scene is not reported.
std::string SceneController::getTaikiClass() const { return taikiScene ? taikiClass : std::string(); }
IFScene* SceneController::getTaikiAndTaikiScene() const { return asScene(taikiScene2); }
std::string SceneController::getTaikiAndTaikiClass() const { return taikiScene2 ? taikiClass2 : std::string(); }
IFScene* SceneController::getStartScene() const { return is_start ? asScene(targetScene) : nullptr; }
std::string SceneController::getStartClass() const { return is_start ? targetClass : std::string(); }

std::string SceneController::getBeforeClass() const {
    if (taikiScene && !taikiClass.empty()) return taikiClass;
    return beforeClass;
}

IFScene* SceneController::getParentScene(const rt::DisplayObject* obj) const {
    if (!obj || !findRegistration(targetClass)) return nullptr;
    // The walk starts at the parent, so a scene passed in is not its own answer. The comparison by
    // class name can still find an ancestor while targetScene is empty during a change.
    for (const rt::DisplayObject* p = obj->parent(); p; p = p->parent()) {
        if (p == targetScene.get()) return asScene(targetScene);
        if (p->className() == targetClass) return dynamic_cast<IFScene*>(const_cast<rt::DisplayObject*>(p));
    }
    return nullptr;
}

rt::DisplayObject* SceneController::topStrip() const { return blackTopMC.get(); }
rt::DisplayObject* SceneController::bottomStrip() const { return blackBottomMC.get(); }

// ---- suspend and resume ----

void SceneController::_chudan() {
    if (!is_start || !targetScene) return;
    // Held weakly, so a suspended scene that is deleted meanwhile is not kept alive by this
    // record.
    chudanScene = targetScene;
    try {
        asScene(targetScene)->_chudan();
    } catch (const std::exception&) {
        // A scene's own failure must not stop the suspend.
    }
}

void SceneController::_active() {
    // Resume goes only to the scene that was told to suspend. If that one is gone, lock() gives
    // null, which differs from the non-null targetScene, and nothing is called.
    if (!is_start || !targetScene || chudanScene.lock() != targetScene) return;
    try {
        asScene(targetScene)->_active();
    } catch (const std::exception&) {
        // As for _chudan.
    }
}

// ---- push prompt ----

void SceneController::push_display() {
    if (rt::Capabilities::manufacturer().find("Android") != std::string::npos) return;
    if (!main->so || storedPushFlg() != 0) return;
    registPush();
    // Stored after registPush has returned, so a registration that throws leaves the flag at 0 and
    // a later call tries again.
    storePushFlg();
    raiseZengamenCnt();
    ++pushCnt;
}

// ---- black strips ----

void SceneController::blackObiDisplay() {
    rt::DisplayObjectContainer* app = application();
    // A height of exactly 1160 already gets the strips.
    if (!app || main->displaynHeight < STAGE_HEIGHT_MAX) return;
    if (blackMCAddFlg == 0) {
        blackMCAddFlg = 1;
        auto makeStrip = [&](std::shared_ptr<rt::Bitmap>& bitmap, int y) {
            bitmap = std::make_shared<rt::Bitmap>(rt::Library::instance().bitmapData(STRIP_BITMAP));
            auto mc = std::make_shared<rt::MovieClip>();
            mc->addChild(bitmap);
            mc->setWidth(STRIP_WIDTH);
            mc->setHeight(STRIP_HEIGHT);
            mc->setX(0);
            mc->setY(y);
            return mc;
        };
        blackTopMC = makeStrip(blackTopB, STRIP_TOP_Y);
        blackBottomMC = makeStrip(blackBottomB, STRIP_BOTTOM_Y);
    }
    // Runs on every call, not just the first: adding the strips again brings them above whatever
    // was added since.
    app->addChild(blackTopMC);
    app->addChild(blackBottomMC);
}

// ---- helpers ----

IFScene* SceneController::asScene(const ScenePtr& s) { return s ? dynamic_cast<IFScene*>(s.get()) : nullptr; }

std::string SceneController::notRegisteredMessage(const std::string& className) {
    return "★ERROR:" + className + "はシーンコントローラーに登録されていません！！";
}

// The pointer refers into sceneArr, and registering another class may move its elements. Use it at
// once rather than keeping it; buildScene looks the class up afresh for its own use.
const SceneController::Registration* SceneController::findRegistration(const std::string& className) const {
    for (const auto& r : sceneArr)
        if (r.className == className) return &r;
    return nullptr;
}

void SceneController::requireRegistered(const std::string& className) const {
    if (!findRegistration(className)) throw std::runtime_error(notRegisteredMessage(className));
}

rt::DisplayObjectContainer* SceneController::application() const { return main; }

void SceneController::addOnTop(const ScenePtr& obj) {
    if (auto* app = application(); app && obj) app->addChild(obj);
}

void SceneController::removeFromMain(const ScenePtr& obj) {
    auto* app = application();
    // The parent test makes this harmless for a scene that is already off the display or sits in
    // another container.
    if (app && obj && obj->parent() == app) app->removeChild(obj.get());
}

// Whole seconds, with the fraction cut off; 0 when there is no current player.
int SceneController::unixSeconds() {
    rt::Player* player = rt::Player::current();
    return player ? int(std::trunc(player->clock().wallMs() / 1000)) : 0;
}

// ---- the ad, tweet, store and start-up calls ----
// Every one tolerates a missing ad manager or interstitial clip: there is then nothing to
// count, stop or show, and the answer is the one for "no own interstitial shows".

BaseInterAdMC* SceneController::interAd() const { return adManager ? adManager->interAdMC.get() : nullptr; }

void SceneController::countSceneChange() {
    // isSceneChangeDispOn has already established that the clip exists, so interAd() can be used
    // without a further test.
    if (isSceneChangeDispOn()) interAd()->interAdCntAdd();
}

bool SceneController::isSceneChangeDispOn() const { return interAd() && interAd()->getSceneChangeOn(); }

void SceneController::stopOwnAds() {
    if (!adManager) return;
    adManager->_stop_jishaZengamen();
    adManager->_stop_jishaWall();
    adManager->_stop_interAdMC();
    adManager->_stop_clickReword();
}

bool SceneController::isInterAdDisplayed() const { return adManager && adManager->_is_disp_interAdMC(); }

void SceneController::raiseInterAd() {
    BaseInterAdMC* clip = interAd();
    if (clip && clip->parent()) clip->parent()->addChild(adManager->interAdMC);
}

bool SceneController::interAdCheck() {
    BaseInterAdMC* clip = interAd();
    if (!clip) return false;
    if (!clip->getSceneChangeOn()) {
        // While the scene-change interstitial is off, the time is kept current, so the dispSec
        // interval is measured from about when it was last seen off and not from long before.
        clip->lastCMTime = unixSeconds();
        return false;
    }
    if (!interAD_display || isInterAdDisplayed()) return false;
    int now = unixSeconds();
    // Reloads slightly ahead of showing. With dispSec 60, ad_reload is called from 58 elapsed
    // seconds on (58 + 3 > 60), while the next line shows only from 61 on. A dispSec of 0 or below
    // turns the time rule off.
    if (clip->dispSec > 0 && now - clip->lastCMTime + 3 > clip->dispSec) clip->ad_reload();
    if (clip->dispSec > 0 && now - clip->lastCMTime > clip->dispSec && adManager->_start_interAdMC()) return true;
    // The count rule works alike and is also reached when the time rule could not start the clip.
    // With kirikaeCntMax 5, it reloads from a count of 4 and shows from 5.
    if (clip->kirikaeCntMax > 0 && clip->kirikaeCntNow + 1 >= clip->kirikaeCntMax) clip->ad_reload();
    if (clip->kirikaeCntMax > 0 && clip->kirikaeCntNow >= clip->kirikaeCntMax && adManager->_start_interAdMC())
        return true;
    return false;
}

void SceneController::storeAdId() {
    // Leaves ad_id as it was when either the manager or myTW is missing.
    if (adManager && main->myTW) adManager->ad_id = main->myTW->get_ad_id();
}

void SceneController::startMain() { main->_start(); }

int SceneController::storedPushFlg() const {
    // Stored values come back as text after a restart; a missing key counts as 0.
    return main->so->data.get("pushFlg").toInt();
}

void SceneController::registPush() {
    // The registrar keeps itself alive once it has subscribed, so a late token still goes out.
    auto registrar = std::make_shared<ZrPushIOS>(main->push_app_id, main->push_client_id, main->push_domain);
    registrar->_regist();
}

void SceneController::storePushFlg() {
    main->so->data.set("pushFlg", 1);
    main->so->flush();
}

void SceneController::raiseZengamenCnt() {
    if (adManager) ++adManager->zengamenCnt;
}
