#pragma once
// Explains the video ads behind the hints (reached on Android from the hint popup's help
// button): a message and a close button. Fades in and out over 0.3 s and plays no frames of
// its own.
#include "PopUp.h"
#include "events/MouseEvent.h"

class GameScene;

class AdMovieHelpPop : public PopUp {
public:
    static constexpr const char* CLASS_NAME = "AdMovieHelpPop";
    static constexpr double FADE_SEC = 0.3;

    AdMovieHelpPop(Main* main, GameScene* scene);

    void _init() override;
    void _remove() override;

    rt::MovieClip* close_btn = nullptr;

protected:
    void call_opened() override;
    void call_closed() override;

private:
    void _close_btn(rt::MouseEvent& e);
    GameScene* gameScene() const;
};
