/*
 * Sets only a range for the base: button index 2 means stage 6 + 2 = 8.
 */
#pragma once
// Select page 2: stages 6 to 11.
#include "title/IFSelectPanel.h"

class SelectPanel1 : public IFSelectPanel {
public:
    static constexpr const char* CLASS_NAME = "SelectPanel1";
    static constexpr int PAGE_STAGE_NUM = 6;
    static constexpr int PAGE_STAGE_START_NO = 6;
    SelectPanel1();
};
