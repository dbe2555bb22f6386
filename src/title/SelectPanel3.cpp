/*
 * Enters the page in the class registry and starts the base with its range.
 */
#include "title/SelectPanel3.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<SelectPanel3> registration(SelectPanel3::CLASS_NAME);
}

SelectPanel3::SelectPanel3() : IFSelectPanel(std::string(CLASS_NAME), PAGE_STAGE_NUM, PAGE_STAGE_START_NO) {}
