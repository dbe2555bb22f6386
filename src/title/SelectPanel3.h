/*
 * Only the range differs from its neighbours: button index 2 means stage 18 + 2 = 20.
 */
#pragma once
// Select page 4: stages 18 to 23.
#include "title/IFSelectPanel.h"

class SelectPanel3 : public IFSelectPanel {
public:
    static constexpr const char* CLASS_NAME = "SelectPanel3";
    static constexpr int PAGE_STAGE_NUM = 6;
    static constexpr int PAGE_STAGE_START_NO = 18;
    SelectPanel3();
};
