#pragma once
// The popups that play their own opening and closing frames instead of fading: the menu,
// the hint and item-get popups, the hint confirmation, the video-failed popup, the
// questionnaire, thank-you, review and follow-us popups and the records scene's two card-hint
// popups. Their clip shows the opening animation on frames 2 to 15 and the closing one on
// frames 16 to 22; each step of the host holds the clip on one frame, so the animation keeps
// pace with the base's step count at whatever frame rate is in force:
//
//     _open            opening, frame 2
//     steps 1 .. n-1   opening, step k holds frame k + 1
//     step n           opened (reported to the host), holds frame n + 1
//     later steps      opened, frame 15
//     _close           closing, frame 16
//     steps 1 .. m-1   closing, step k holds frame 15 + k
//     step m           closed: hidden and parked (reported to the host)
//     later steps      closed, frame 22
//
// where n and m are the base's step counts (13 and 6 at 24 frames a second).
//
// The popup tells its host scene that it opened or closed, and asks it to close it, through
// the host's own class: each scene class that hosts popups registers itself once
// (RegistHost); a host of no registered class hears nothing.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/Main.h"
#include "popups/PopUp.h"
#include "display/ClassRegistry.h"

class GameScene;
class MyClickManager;
class SoundMaster;

class SteppedPopUp : public PopUp {
public:
    static constexpr int OPEN_FRAME_START = 2;
    static constexpr int OPEN_FRAME_END = 15;
    static constexpr int OPEN_FRAME_NUM = 13;
    static constexpr int CLOSE_FRAME_START = 16;
    static constexpr int CLOSE_FRAME_END = 22;
    static constexpr int CLOSE_FRAME_NUM = 6;

    // How popups reach one class of host scene.
    struct Host {
        std::function<bool(IFScene*)> is;
        std::function<void(IFScene*, PopUp*)> call_popupOpened;
        std::function<void(IFScene*, PopUp*)> call_popupClosed;
        std::function<void(IFScene*, PopUp*)> closePopUp;
    };
    static void registHost(const std::string& className, Host host);
    static void unregistHost(const std::string& className);
    template <class S>
    static Host hostOf();
    template <class S>
    struct RegistHost {
        explicit RegistHost(const char* className) { registHost(className, hostOf<S>()); }
    };
    // Registers a popup class for its library symbol; built by name it takes the application
    // object and its host as two arguments, or none (the application object, no host).
    template <class T>
    struct RegistPopUpClass {
        explicit RegistPopUpClass(const char* className);
    };

    // Whether the scene is of a registered host class.
    static bool isHost(IFScene* scene) { return hostFor(scene) != nullptr; }
    // The host calls, chosen by the host's class; false when its class is not registered.
    static bool hostPopupOpened(IFScene* scene, PopUp* popup);
    static bool hostPopupClosed(IFScene* scene, PopUp* popup);
    static bool hostClosePopUp(IFScene* scene, PopUp* popup);

    // `activeWhileClosing`: the popup holds the play scene also through its closing frames
    // (the menu, hint and item-get popups); the others count as active while opening or
    // opened only.
    SteppedPopUp(const std::string& className, Main* main, IFScene* scene, bool activeWhileClosing = false);

    void _remove() override;
    // No slide: the popup rests at the host's origin.
    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;
    void play_loop(rt::Event& event) override;
    bool _isActive() override;

    // The clip frame the next step holds.
    int frameCnt = 1;

protected:
    void call_opened() override;
    void call_closed() override;

    bool isOpened() const { return stat == STAT_OPENED; }
    // The host when it is the play scene, else null.
    GameScene* gameScene() const;
    // What the close buttons do, while opened only: the click and the host's closePopUp.
    void closeFromButton();
    MyClickManager* clickManager() const;
    SoundMaster* soundMaster() const;

private:
    static std::map<std::string, Host>& hosts();
    static const Host* hostFor(IFScene* scene);
    void holdFrame(int frame);

    bool activeWhileClosing_;
};

template <class T>
SteppedPopUp::RegistPopUpClass<T>::RegistPopUpClass(const char* className) {
    rt::ClassRegistry::instance().add<T>(className, [](const rt::ClassRegistry::Args& args) {
        Main* main = args.size() >= 2 ? std::any_cast<Main*>(args[0]) : Main::getInstance();
        GameScene* scene = args.size() >= 2 ? std::any_cast<GameScene*>(args[1]) : nullptr;
        return std::make_shared<T>(main, scene);
    });
}

template <class S>
SteppedPopUp::Host SteppedPopUp::hostOf() {
    Host h;
    h.is = [](IFScene* s) { return dynamic_cast<S*>(s) != nullptr; };
    h.call_popupOpened = [](IFScene* s, PopUp* p) { dynamic_cast<S*>(s)->call_popupOpened(p); };
    h.call_popupClosed = [](IFScene* s, PopUp* p) { dynamic_cast<S*>(s)->call_popupClosed(p); };
    h.closePopUp = [](IFScene* s, PopUp* p) { dynamic_cast<S*>(s)->closePopUp(p); };
    return h;
}
