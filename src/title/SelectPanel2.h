/*
 * Supplies just the base's range: button index 2 means stage 12 + 2 = 14.
 */
#pragma once
// Select page 3: stages 12 to 17.
#include "title/IFSelectPanel.h"

class SelectPanel2 : public IFSelectPanel {
public:
    static constexpr const char* CLASS_NAME = "SelectPanel2";
    static constexpr int PAGE_STAGE_NUM = 6;
    static constexpr int PAGE_STAGE_START_NO = 12;
    SelectPanel2();
};
