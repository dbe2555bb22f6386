/*
 * Adds a score background to the shared page: `initButtonExtra` picks its frame by the clear state
 * and, after a clear, freezes it with the score written in.
 */
#include "title/SelectPanel5.h"

#include <string>

#include "app/StatusManager.h"
#include "display/Bitmap.h"
#include "display/ClassRegistry.h"
#include "display/TextField.h"

namespace {
const rt::RegisterClass<SelectPanel5> registration(SelectPanel5::CLASS_NAME);
}

SelectPanel5::SelectPanel5() : IFSelectPanel(std::string(CLASS_NAME), PAGE_STAGE_NUM, PAGE_STAGE_START_NO) {}

void SelectPanel5::initButtonExtra(rt::MovieClip& button, unsigned stageNo) {
    auto* background = button.part<rt::MovieClip>("haikei");
    if (!background) return;
    // Before the clear the background stays a live clip without its board, and `haikeiBitmapData`
    // stays null.
    if (!stm->isStageClear(int(stageNo))) {
        background->gotoAndStop(FRAME_BEFORE_CLEAR);
        if (auto* board = background->part<rt::DisplayObject>("score_board")) background->removeChild(board);
        return;
    }
    // The frame is changed before the board is looked up, because a clip's children can differ by
    // frame.
    background->gotoAndStop(FRAME_AFTER_CLEAR);
    if (auto* board = background->part<rt::MovieClip>("score_board")) {
        if (auto* text = board->part<rt::TextField>("_text")) text->setText(std::to_string(stm->hiscore()));
        board->setVisible(true);
    }
    freezeScoreBackground(button, *background);
}

void SelectPanel5::freezeScoreBackground(rt::MovieClip& button, rt::MovieClip& background) {
    const double w = background.width(), h = background.height();
    haikeiBitmapData = freeze(background, -w / 2, -h / 2, w, h);
    haikeiBmp = std::make_shared<rt::Bitmap>(haikeiBitmapData, true);
    haikeiBmp->setX(-haikeiBitmapData->width() / 2.0);
    haikeiBmp->setY(-haikeiBitmapData->height() / 2.0);
    // The bitmap takes the background's own index before that clip is removed, so it keeps the
    // same depth under the button's other parts.
    button.addChildAt(haikeiBmp, button.getChildIndex(&background));
    button.removeChild(&background);
}

void SelectPanel5::_remove() {
    IFSelectPanel::_remove();
    // The base frees only its own two lists; this bitmap is in neither.
    if (haikeiBitmapData) haikeiBitmapData->dispose();
}
