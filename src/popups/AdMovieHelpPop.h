#pragma once
// Explains the video ads behind the hints (reached on Android from the help button of the
// play scene's hint popup or of the records scene's card-hint popup): a message and a close
// button. Fades in and out over 0.3 s and plays no frames of its own. Only those two scenes
// are served as hosts.
#include "popups/PopUp.h"
#include "events/MouseEvent.h"

class IFScene;

class AdMovieHelpPop : public PopUp {
public:
    static constexpr const char* CLASS_NAME = "AdMovieHelpPop";
    static constexpr double FADE_SEC = 0.3;

    AdMovieHelpPop(Main* main, IFScene* scene);

    void _init() override;
    void _remove() override;

    rt::MovieClip* close_btn = nullptr;

protected:
    void call_opened() override;
    void call_closed() override;

private:
    void _close_btn(rt::MouseEvent& e);
    // The host when it is the play or the records scene, else null.
    IFScene* host() const;
};
