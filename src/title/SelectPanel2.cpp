/*
 * Makes the page available by class name and gives the base its stage range.
 */
#include "title/SelectPanel2.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<SelectPanel2> registration(SelectPanel2::CLASS_NAME);
}

SelectPanel2::SelectPanel2() : IFSelectPanel(std::string(CLASS_NAME), PAGE_STAGE_NUM, PAGE_STAGE_START_NO) {}
