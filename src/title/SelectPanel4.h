/*
 * Gives the base its range and nothing else: button index 2 means stage 24 + 2 = 26.
 */
#pragma once
// Select page 5: stages 24 to 29.
#include "title/IFSelectPanel.h"

class SelectPanel4 : public IFSelectPanel {
public:
    static constexpr const char* CLASS_NAME = "SelectPanel4";
    static constexpr int PAGE_STAGE_NUM = 6;
    static constexpr int PAGE_STAGE_START_NO = 24;
    SelectPanel4();
};
