#pragma once
// The maker's splash: a clip from the editor, shown at the end of the start-up. After 1500 ms
// it takes itself off the display and asks the scene controller for the first scene. It is a
// scene only in form: the controller never registers it, so it hears no suspend or resume.
#include <memory>

#include "display/MovieClip.h"
#include "system/IFScene.h"

class Main;
namespace rt {
class Timer;
}

class qx_splash : public rt::MovieClip, public IFScene {
public:
    static constexpr const char* CLASS_NAME = "qx_splash";
    static constexpr double SHOW_MS = 1500;

    qx_splash();
    ~qx_splash() override;

    void _start() override;
    void play_loop(rt::Event& event) override;
    // Hides the splash and takes it off its parent.
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

private:
    void _timeUp();
    void putBack(rt::DisplayObjectContainer& parent);

    Main* main;
    std::shared_ptr<rt::Timer> timer;
};
