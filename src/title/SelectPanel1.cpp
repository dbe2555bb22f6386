/*
 * Registers this page by class name and passes its six-stage range to the base.
 */
#include "title/SelectPanel1.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<SelectPanel1> registration(SelectPanel1::CLASS_NAME);
}

SelectPanel1::SelectPanel1() : IFSelectPanel(std::string(CLASS_NAME), PAGE_STAGE_NUM, PAGE_STAGE_START_NO) {}
