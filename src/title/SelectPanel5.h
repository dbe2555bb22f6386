#pragma once
// The last select page: the bonus run (stage 30) alone. Once the bonus run is cleared its
// button's background shows the high score as it stood when the title was built.
#include <memory>

#include "title/IFSelectPanel.h"

class SelectPanel5 : public IFSelectPanel {
public:
    static constexpr const char* CLASS_NAME = "SelectPanel5";
    static constexpr int PAGE_STAGE_NUM = 1;
    static constexpr int PAGE_STAGE_START_NO = 30;
    static constexpr int FRAME_BEFORE_CLEAR = 1;
    static constexpr int FRAME_AFTER_CLEAR = 2;
    SelectPanel5();

    void _remove() override;

    std::shared_ptr<rt::BitmapData> haikeiBitmapData;
    std::shared_ptr<rt::Bitmap> haikeiBmp;

protected:
    void initButtonExtra(rt::MovieClip& button, unsigned stageNo) override;

private:
    void freezeScoreBackground(rt::MovieClip& button, rt::MovieClip& background);
};
