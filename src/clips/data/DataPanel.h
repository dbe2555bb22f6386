#pragma once
// One page of the records screen: twelve card icons, "icon0" to "icon11", laid out by the
// page symbol. The records scene fills each icon for its card.
#include <array>

#include "display/MovieClip.h"

class DataIcon;

class DataPanel : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "DataPanel";
    static constexpr int ICON_NUM = 12;

    DataPanel();

    // Null where the page symbol lacks that icon.
    DataIcon* icon(int i) const { return i >= 0 && i < ICON_NUM ? icons_[std::size_t(i)] : nullptr; }

private:
    std::array<DataIcon*, ICON_NUM> icons_{};
};
