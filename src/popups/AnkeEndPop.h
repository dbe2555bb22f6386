#pragma once
// The thank-you after the questionnaire or the review prompt: one text and a close button.
// The play scene keeps one among its last popups, the title a second one.
#include <string>

#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

namespace rt {
class TextField;
}

class AnkeEndPop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "AnkeEndPop";
    static constexpr const char* DEFAULT_TEXT = "谢谢您的配合！";

    // `scene`: the play scene or the title.
    AnkeEndPop(Main* main, IFScene* scene);

    void _init() override;
    void _open(int x = 0, int y = 0) override;

    // The text of the next opening; the default one while empty. Kept between openings.
    void setMainText(const std::string& text) { mainText_ = text; }

    // Inside `_in`.
    rt::MovieClip* close_btn = nullptr;
    rt::TextField* main_text = nullptr;

private:
    void _close_btn(rt::MouseEvent& e);

    std::string mainText_;
};
