/*
 * Looks up the page's icons by name once, so that icon(i) can hand them out by index.
 */
#include "clips/data/DataPanel.h"

#include <string>

#include "clips/data/DataIcon.h"
#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<DataPanel> registration(DataPanel::CLASS_NAME);
}

DataPanel::DataPanel() : rt::MovieClip(std::string(CLASS_NAME)) {
    for (int i = 0; i < ICON_NUM; ++i) icons_[std::size_t(i)] = part<DataIcon>("icon" + std::to_string(i));
}
