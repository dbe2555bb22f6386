#pragma once
// Select page 1: stages 0 to 5. Unlike the later pages it ignores a tap on a button whose
// opening spin still runs.
#include "title/IFSelectPanel.h"

class SelectPanel0 : public IFSelectPanel {
public:
    static constexpr const char* CLASS_NAME = "SelectPanel0";
    static constexpr int PAGE_STAGE_NUM = 6;
    static constexpr int PAGE_STAGE_START_NO = 0;
    SelectPanel0();

protected:
    bool ignoresTapWhileSpinning() const override { return true; }
};
