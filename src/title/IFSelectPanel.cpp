/*
 * Carries a page of stage buttons from `_init` through the frame loop to `_remove`, with parallel
 * vectors that share one button index. The save state holds two facts for a stage: whether it is
 * cleared or open, and whether the title has shown that. `initButton` draws only what was already
 * shown, and the two check methods play the difference and save it as shown. An opening merely
 * sets the spin flag and counter; `play_loop` then turns the button frame by frame until `endSpin`
 * gives it neutral colours. Taps return through `_stage_btn` to the scene.
 */
#include "title/IFSelectPanel.h"

#include <cmath>
#include <stdexcept>

#include "app/Main.h"
#include "app/MyFuncs.h"
#include "title/StageTitleLeft.h"
#include "app/StatusManager.h"
#include "title/TitleScene.h"
#include "display/Bitmap.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {

constexpr const char* NUMBER_CLIP = "stageNo_mc";
constexpr const char* TITLE_CLIP = "stageTitle_mc";
constexpr const char* BORDER_CLIP = "waku_mc";
constexpr const char* STAMP_CLIP = "clear_mc";
constexpr double LABEL_BACKGROUND_MARGIN = 5;

}  // namespace

IFSelectPanel::IFSelectPanel(const std::string& className, int stageNum, int stageStartNo)
    : rt::MovieClip(className), STAGE_NUM(stageNum), STAGE_START_NO(stageStartNo) {
    MyFuncs::setLightness(colortransform_dark, DARK_LIGHTNESS);
}

IFSelectPanel::~IFSelectPanel() = default;

// ---- Building the page.

void IFSelectPanel::_init(Main* m, TitleScene* s) {
    main = m;
    scene = s;
    pro = main->pro.get();
    stm = main->stm;
    myClickManager = main->myClickManager.get();
    haikei = part<rt::MovieClip>("haikei");
    const auto n = std::size_t(STAGE_NUM);
    buttonVector.assign(n, nullptr);
    stageTitleBdArray.assign(n, nullptr);
    stageNoBdArray.assign(n, nullptr);
    stageTitleBmpArray.assign(n, nullptr);
    stageNoBmpArray.assign(n, nullptr);
    buttonKaitenFlg.assign(n, false);
    buttonKaitenCnt.assign(n, 0);
    for (unsigned i = 0; i < n; ++i) initButton(i);
    // Comes last, since it uses every slot of `buttonVector` without a null check.
    _reload();
}

void IFSelectPanel::initButton(unsigned index) {
    const unsigned stageNo = translateIndexToStageNo(index);
    auto* button = part<rt::MovieClip>("stage" + std::to_string(stageNo));
    // Later methods rely on each slot holding a button, so a page that lacks one stops here.
    if (!button) throw std::runtime_error(traceClassName() + ": the page has no button \"stage" + std::to_string(stageNo) + "\"");
    buttonVector[index] = button;
    freezeNumber(index, *button);
    freezeTitle(index, *button, stageNo);
    // A clear the title has not shown yet keeps its stamp hidden here and is left to
    // `checkDispStageClear`.
    if (auto* stamp = button->part<rt::MovieClip>(STAMP_CLIP))
        stamp->setVisible(stm->isStageClear(int(stageNo)) && stm->isStageClearAtTitleScene(int(stageNo)));
    button->setColorTransform(colortransform_dark);
    // A stage that is open but not yet shown as open stays dark and unregistered until
    // `checkDispStageRelease` picks it up.
    if (stm->isStageRelease(int(stageNo)) && stm->isStageReleaseAtTitleScene(int(stageNo))) {
        registerButton(index);
        button->setColorTransform(colortransform_default);
    }
    initButtonExtra(*button, stageNo);
}

void IFSelectPanel::freezeNumber(unsigned index, rt::MovieClip& button) {
    auto* number = button.part<rt::MovieClip>(NUMBER_CLIP);
    if (!number) return;
    // Players see numbers from 1: index 0 on the page that starts at stage 6 reads 7. The text is
    // set before the clip is measured, as it can change the size.
    if (auto* text = number->part<rt::TextField>("_text"))
        text->setText(std::to_string(translateIndexToStageNo(index) + 1));
    const double w = number->width(), h = number->height();
    // The number is centred on its origin: a clip of 40 by 20 is captured from (-20, -10), and its
    // bitmap goes back to the same place.
    auto data = freeze(*number, -w / 2, -h / 2, w, h);
    stageNoBdArray[index] = data;
    stageNoBmpArray[index] = showFrozen(*number, data, -data->width() / 2.0, -data->height() / 2.0);
}

void IFSelectPanel::freezeTitle(unsigned index, rt::MovieClip& button, unsigned stageNo) {
    auto* label = button.part<rt::MovieClip>(TITLE_CLIP);
    if (!label) return;
    // The label's class picks the side. A `StageTitleLeft` runs right from 0; other clips end at
    // 0, so a text 80 wide starts at -80.
    const bool rightAligned = dynamic_cast<StageTitleLeft*>(label) == nullptr;
    auto* text = label->part<rt::TextField>("_text");
    if (text) {
        text->setText(pro->getStageName(int(stageNo)));
        // Wrapping and auto-size are settled before the width is read, so that it is the width of
        // the name on one line.
        text->setWordWrap(false);
        text->setAutoSize(rightAligned ? rt::AutoSize::Right : rt::AutoSize::Left);
        if (rightAligned) text->setX(-text->width());
        if (auto* background = label->part<rt::DisplayObject>("haikei"))
            background->setWidth(text->width() + LABEL_BACKGROUND_MARGIN);
    }
    // Measured after the text and background have their final widths, and before `showFrozen`
    // empties the label.
    const double w = label->width(), h = label->height();
    auto data = freeze(*label, rightAligned ? -w : 0, 0, w, h);
    stageTitleBdArray[index] = data;
    stageTitleBmpArray[index] = showFrozen(*label, data, rightAligned ? -double(data->width()) : 0, 0);
}

std::shared_ptr<rt::BitmapData> IFSelectPanel::freeze(const rt::DisplayObject& clip, double left, double top, double w,
                                                      double h) {
    return MyFuncs::movieClipToBitmapData(clip, left, top, w, h, 1, true);
}

std::shared_ptr<rt::Bitmap> IFSelectPanel::showFrozen(rt::MovieClip& holder, const std::shared_ptr<rt::BitmapData>& data,
                                                      double x, double y) {
    // The text field goes too, so number and name must be final by now; a later change would need
    // the clip's children back.
    holder.removeChildren();
    auto bitmap = std::make_shared<rt::Bitmap>(data, true);
    bitmap->setX(x);
    bitmap->setY(y);
    holder.addChild(bitmap);
    return bitmap;
}

void IFSelectPanel::registerButton(unsigned index) {
    rt::MovieClip* button = buttonVector[index];
    // The handler knows its button: a tap whose target carries no key must not pass for
    // a tap on button 0.
    myClickManager->addEventListener(*button, [this, index](rt::MouseEvent& e) { _stage_btn(e, index); });
    myClickManager->setKey(*button, std::int32_t(index));
}

void IFSelectPanel::_remove() {
    // On a page removed without `_init` the manager is null and the lists are empty, so nothing
    // happens.
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
    for (auto* list : {&stageTitleBdArray, &stageNoBdArray})
        for (auto& data : *list)
            if (data) data->dispose();
}

// ---- The selection.

rt::MovieClip* IFSelectPanel::getStageBtn(unsigned stageNo) const {
    const int index = translateStageNoToIndex(stageNo);
    // The index is signed for this test: on a six-button page starting at 6, stage 3 gives -3 and
    // stage 12 gives 6, and both yield null.
    if (index < 0 || index >= int(buttonVector.size())) return nullptr;
    return buttonVector[std::size_t(index)];
}

void IFSelectPanel::setButtonLabelShown(rt::MovieClip& button, bool shown) {
    if (auto* label = button.part<rt::DisplayObject>(TITLE_CLIP)) label->setVisible(shown);
    if (auto* border = button.part<rt::DisplayObject>(BORDER_CLIP)) border->setVisible(shown);
}

void IFSelectPanel::_reload() {
    for (auto* button : buttonVector) {
        // The button selected before may have stopped in mid-pulse, at 1.03 for example.
        // `selectBtnScale` itself is kept, so the pulse goes on from there on the new button.
        button->setScaleX(1);
        button->setScaleY(1);
        setButtonLabelShown(*button, false);
    }
    // Null when the selected stage is on another page; the pulse then rests.
    selectBtn = stm ? getStageBtn(stm->selectStageNo()) : nullptr;
    if (!selectBtn) return;
    setButtonLabelShown(*selectBtn, true);
    // Brought to the front, so that the enlarged button and its label are drawn over the
    // neighbours.
    setChildIndex(selectBtn, numChildren() - 1);
}

// ---- Frames.

void IFSelectPanel::play_loop(rt::Event&) {
    // The pulse runs first, so that on a selected button that also spins the spin has the last
    // word on the horizontal scale.
    stepPulse();
    for (unsigned i = 0; i < buttonVector.size(); ++i)
        if (buttonKaitenFlg[i]) stepSpin(i);
}

// The pulse counts in hundredths, so that its cycle is exactly five steps up and five down.
double IFSelectPanel::roundedScale(double scale) { return std::round(scale * 100) / 100; }

// Each turn of direction costs a frame without a change of scale: five steps up to 1.05, one frame
// to turn, five down to 1 and one to turn make a cycle of 12 frames.
void IFSelectPanel::stepPulse() {
    if (!selectBtn) return;
    if (selectBtnScaleUpFlg) {
        if (selectBtnScale < SELECT_BTN_SCALE_MAX) {
            selectBtnScale = roundedScale(selectBtnScale + SELECT_BTN_SCALE_STEP);
        } else {
            selectBtnScaleUpFlg = false;
            return;
        }
    } else {
        if (selectBtnScale > 1) {
            selectBtnScale = roundedScale(selectBtnScale - SELECT_BTN_SCALE_STEP);
        } else {
            selectBtnScaleUpFlg = true;
            return;
        }
    }
    selectBtn->setScaleX(selectBtnScale);
    selectBtn->setScaleY(selectBtnScale);
}

void IFSelectPanel::stepSpin(unsigned index) {
    // Counts 1 to 24 walk the ten-entry table: 5 gives -1 (mirrored), 10 and 20 give 1, and 24
    // gives -0.5. The 25th call ends the spin.
    if (buttonKaitenCnt[index] < BUTTON_KAITEN_CNT_MAX) {
        ++buttonKaitenCnt[index];
        buttonVector[index]->setScaleX(SCALEX_ARRAY[std::size_t(buttonKaitenCnt[index]) % SCALEX_ARRAY.size()]);
        return;
    }
    endSpin(index);
}

void IFSelectPanel::endSpin(unsigned index) {
    rt::MovieClip* button = buttonVector[index];
    buttonKaitenCnt[index] = 0;
    buttonKaitenFlg[index] = false;
    // Restored before the bounds are taken, since the last step left the button at half width and
    // mirrored. A box with right edge 150, width 50, top 200 and height 40 puts the sparkle at
    // (140, 208).
    button->setScaleX(1);
    if (scene) {
        const rt::Rectangle box = button->getBounds(scene);
        scene->dispReleaseEffect(int(box.right() - SPARKLE_FROM_RIGHT * box.width),
                                 int(box.y + SPARKLE_FROM_TOP * box.height));
    }
    // The button keeps its dark colours through the whole spin and lights up only here.
    button->setColorTransform(colortransform_default);
}

// ---- Stamps and openings.

bool IFSelectPanel::checkDispStageClear() {
    bool started = false;
    for (unsigned i = 0; i < buttonVector.size(); ++i) {
        const int stageNo = int(translateIndexToStageNo(i));
        if (!stm->isStageClear(stageNo) || stm->isStageClearAtTitleScene(stageNo)) continue;
        if (auto* stamp = buttonVector[i]->part<rt::MovieClip>(STAMP_CLIP)) stamp->gotoAndPlay(2);
        // Saved as soon as the stamp starts, so that the next check passes over this stage.
        stm->saveStageClearAtTitleScene(stageNo);
        started = true;
    }
    return started;
}

bool IFSelectPanel::checkDispStageRelease() {
    bool opened = false;
    for (unsigned i = 0; i < buttonVector.size(); ++i) {
        const int stageNo = int(translateIndexToStageNo(i));
        if (!stm->isStageRelease(stageNo) || stm->isStageReleaseAtTitleScene(stageNo)) continue;
        // Taps are registered before the spin begins; whether they count during it is up to
        // `ignoresTapWhileSpinning`.
        registerButton(i);
        stm->saveStageReleaseAtTitleScene(stageNo);
        buttonKaitenFlg[i] = true;
        buttonKaitenCnt[i] = 0;
        opened = true;
    }
    if (!opened) return false;
    // Played after the loop, so several openings at once share one sound.
    main->soundMaster->playSE(SoundMaster::SE_Release);
    _reload();
    return true;
}

void IFSelectPanel::_stage_btn(rt::MouseEvent&, unsigned index) {
    if (index >= buttonVector.size()) return;
    if (ignoresTapWhileSpinning() && buttonKaitenFlg[index]) return;
    const unsigned stageNo = translateIndexToStageNo(index);
    // The save state is asked again at the tap, so the registration alone does not let a stage
    // through.
    if (!stm->isStageRelease(int(stageNo))) return;
    if (scene) scene->_tapStage(int(stageNo));
}
