/*
 * Ties the page to its registered class name and sets the base's range.
 */
#include "title/SelectPanel4.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<SelectPanel4> registration(SelectPanel4::CLASS_NAME);
}

SelectPanel4::SelectPanel4() : IFSelectPanel(std::string(CLASS_NAME), PAGE_STAGE_NUM, PAGE_STAGE_START_NO) {}
