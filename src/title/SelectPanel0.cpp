/*
 * Registers the first page under its class name and hands its range to `IFSelectPanel`.
 */
#include "title/SelectPanel0.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<SelectPanel0> registration(SelectPanel0::CLASS_NAME);
}

SelectPanel0::SelectPanel0() : IFSelectPanel(std::string(CLASS_NAME), PAGE_STAGE_NUM, PAGE_STAGE_START_NO) {}
