#pragma once
// What the play scene asks of an on-screen control. The scene builds its controls once,
// steps every one of them on each frame on which it steps (never under a popup), and keeps
// one of them as its active control, which it opens and closes for the stages.
class Main;
class GameScene;
namespace rt {
class Event;
}

class IFCtrl {
public:
    virtual ~IFCtrl() = default;

    // Keeps the application object and the play scene and registers the control's taps.
    virtual void _init(Main* main, GameScene* scene) = 0;
    // Drops every tap registration inside the control (the scene is being left).
    virtual void _remove() = 0;
    virtual void play_loop(rt::Event& event) = 0;
    virtual void _open() = 0;
    virtual void _close() = 0;
    virtual bool _isActive() = 0;
};
