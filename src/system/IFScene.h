#pragma once
// What the scene controller tells a scene. A scene is a timeline clip that also implements
// this interface; the controller builds it from its registered class and drives it only
// through these calls (play_loop excepted: each scene attaches it to its own frame event).
namespace rt {
class Event;
}

class IFScene {
public:
    virtual ~IFScene() = default;

    // The scene begins: its frame listener, music, buttons, ads.
    virtual void _start() = 0;
    // The scene's per-frame step; attached by the scene in _start and _fukki, detached in
    // _remove and _taiki. The controller never calls it.
    virtual void play_loop(rt::Event& event) = 0;
    // The scene is being left: it drops its frame listener, taps and ads at once. It may
    // come for a scene that was built but never started.
    virtual void _remove() = 0;
    // The scene leaves the display, under the curtain.
    virtual void _delete() = 0;
    // Another scene is stacked over this one, which waits with its state intact.
    virtual void _taiki() = 0;
    // The waiting scene comes back, in place of _start.
    virtual void _fukki() = 0;
    // The app is suspended.
    virtual void _chudan() = 0;
    // The app is resumed.
    virtual void _active() = 0;
};
