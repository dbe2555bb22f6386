#pragma once
// One page of stage buttons on the title's select mode. Button index i stands for the stage
// with select-order number STAGE_START_NO + i. At `_init` the page writes each button's
// number and name, freezes both into bitmaps and sets the looks from the save state: locked
// buttons stay dark and take no taps, open ones are neutral and pass their taps to the title,
// cleared ones carry their stamp. Afterwards it pulses the selected stage's button, stamps new
// clears, spins newly opened stages and leaves a sparkle where each spin ends.
//
// The six page classes share all of this and differ in their stage range, in whether a tap
// on a spinning button counts (page 0 ignores it) and in the bonus page's score background.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ColorTransform.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "events/MouseEvent.h"

class Main;
class MyClickManager;
class Pro;
class StatusManager;
class TitleScene;
namespace rt {
class Bitmap;
}

class IFSelectPanel : public rt::MovieClip {
public:
    static constexpr int BUTTON_KAITEN_CNT_MAX = 24;
    static constexpr double SELECT_BTN_SCALE_MAX = 1.05;
    static constexpr double SELECT_BTN_SCALE_STEP = 0.01;
    static constexpr double DARK_LIGHTNESS = -0.5;
    static constexpr std::array<double, 10> SCALEX_ARRAY = {1, 0.5, 0.2, -0.2, -0.5, -1, -0.5, -0.2, 0.2, 0.5};
    // Where the sparkle stands on a button that stops spinning, as fractions of its box.
    static constexpr double SPARKLE_FROM_RIGHT = 0.2;
    static constexpr double SPARKLE_FROM_TOP = 0.2;

    // The constructor only makes the two colour transforms: the title's layout holds one page
    // that marks where pages stand and is removed without `_init`.
    IFSelectPanel(const std::string& className, int stageNum, int stageStartNo);
    ~IFSelectPanel() override;

    const int STAGE_NUM;
    const int STAGE_START_NO;

    virtual void _init(Main* main, TitleScene* scene);
    virtual void _remove();
    // The button of a stage on this page, or null.
    rt::MovieClip* getStageBtn(unsigned stageNo) const;
    void _reload();
    void play_loop(rt::Event& e);
    unsigned translateIndexToStageNo(unsigned index) const { return unsigned(STAGE_START_NO) + index; }
    int translateStageNoToIndex(unsigned stageNo) const { return int(stageNo) - STAGE_START_NO; }

    // Starts the stamp of every cleared stage whose clear has not been shown; true if any.
    bool checkDispStageClear();
    // Opens and spins every open stage whose opening has not been shown; true if any.
    bool checkDispStageRelease();

    Main* main = nullptr;
    TitleScene* scene = nullptr;
    Pro* pro = nullptr;
    StatusManager* stm = nullptr;
    MyClickManager* myClickManager = nullptr;
    rt::MovieClip* haikei = nullptr;

    std::vector<rt::MovieClip*> buttonVector;
    std::vector<bool> buttonKaitenFlg;
    std::vector<int> buttonKaitenCnt;
    rt::MovieClip* selectBtn = nullptr;
    bool selectBtnScaleUpFlg = false;
    double selectBtnScale = 1;

    rt::ColorTransform colortransform_default;
    rt::ColorTransform colortransform_dark;

    std::vector<std::shared_ptr<rt::BitmapData>> stageTitleBdArray;
    std::vector<std::shared_ptr<rt::BitmapData>> stageNoBdArray;
    std::vector<std::shared_ptr<rt::Bitmap>> stageTitleBmpArray;
    std::vector<std::shared_ptr<rt::Bitmap>> stageNoBmpArray;

protected:
    // Page 0 ignores taps on a button whose opening spin runs; the other pages take them.
    virtual bool ignoresTapWhileSpinning() const { return false; }
    // The last step of a button's `_init`; the bonus page freezes its score background here.
    virtual void initButtonExtra(rt::MovieClip& /*button*/, unsigned /*stageNo*/) {}

    // The clip drawn over the rectangle (left, top, w, h) of its own coordinates into new
    // transparent bitmap data at scale 1; the page disposes of it in `_remove`.
    static std::shared_ptr<rt::BitmapData> freeze(const rt::DisplayObject& clip, double left, double top, double w,
                                                  double h);
    // Replaces every child of `holder` by a smoothed bitmap of `data` placed at (x, y).
    static std::shared_ptr<rt::Bitmap> showFrozen(rt::MovieClip& holder, const std::shared_ptr<rt::BitmapData>& data,
                                                  double x, double y);

private:
    void initButton(unsigned index);
    void freezeNumber(unsigned index, rt::MovieClip& button);
    void freezeTitle(unsigned index, rt::MovieClip& button, unsigned stageNo);
    void registerButton(unsigned index);
    void _stage_btn(rt::MouseEvent& e, unsigned index);
    void stepPulse();
    void stepSpin(unsigned index);
    void endSpin(unsigned index);
    static void setButtonLabelShown(rt::MovieClip& button, bool shown);
    static double roundedScale(double scale);
};
