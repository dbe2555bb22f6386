/*
 * Fills one text field at each opening and hands taps on the close button to the stepped popup
 * base.
 */
#include "popups/AnkeEndPop.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "display/TextField.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_ANKEEND, AnkeEndPop> registration;
const SteppedPopUp::RegistPopUpClass<AnkeEndPop> classRegistration(AnkeEndPop::CLASS_NAME);
}  // namespace

AnkeEndPop::AnkeEndPop(Main* main, IFScene* scene) : SteppedPopUp(CLASS_NAME, main, scene) {
    if (auto* in = part<rt::MovieClip>("_in")) {
        close_btn = in->part<rt::MovieClip>("close_btn");
        main_text = in->part<rt::TextField>("main_text");
    }
}

void AnkeEndPop::_init() {
    if (MyClickManager* m = clickManager(); m && close_btn)
        m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
}

void AnkeEndPop::_open(int x, int y) {
    SteppedPopUp::_open(x, y);
    // Set at each opening rather than in the constructor, so a text given between two openings
    // takes effect. It is not cleared here: the next opening repeats it unless setMainText is
    // called with an empty string.
    if (main_text) main_text->setText(mainText_.empty() ? DEFAULT_TEXT : mainText_);
}

void AnkeEndPop::_close_btn(rt::MouseEvent&) { closeFromButton(); }
