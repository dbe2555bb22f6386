/*
 * Tells stacked popups when they become covered or topmost. The list comes from a callback that is
 * asked afresh for each lookup, and a later entry lies above an earlier one. open and closed use
 * the index to split it into popups above, which may cover the given one, and popups below, which
 * need the news.
 */
#include "popups/PopupHost.h"

#include <utility>

#include "popups/PopUp.h"

PopupHost::PopupHost(std::function<std::vector<PopUp*>()> popups) : popups_(std::move(popups)) {}

// Gives -1 for null or a popup outside the list, which open and closed answer with false.
int PopupHost::indexOf(const PopUp* popup) const {
    if (!popup) return -1;
    const std::vector<PopUp*> list = popups_();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == popup) return int(i);
    return -1;
}

bool PopupHost::isCovered(const PopUp* popup) const {
    const int index = indexOf(popup);
    if (index < 0) return false;
    const std::vector<PopUp*> list = popups_();
    for (std::size_t j = std::size_t(index) + 1; j < list.size(); ++j)
        if (list[j] && list[j]->_isActive()) return true;
    return false;
}

bool PopupHost::anyActive() const {
    for (PopUp* popup : popups_())
        if (popup && popup->_isActive()) return true;
    return false;
}

bool PopupHost::open(PopUp* popup) {
    const int index = indexOf(popup);
    if (index < 0) return false;
    popup->_open();
    if (isCovered(popup)) {
        popup->toHaimen();
        return true;
    }
    // From the nearest one down to the first.
    const std::vector<PopUp*> list = popups_();
    // With A, B and C in the list and A and B active, opening C sends toHaimen to B, then to A.
    for (int j = index - 1; j >= 0; --j)
        if (list[std::size_t(j)] && list[std::size_t(j)]->_isActive()) list[std::size_t(j)]->toHaimen();
    return true;
}

// Only starts the closing; the popups below hear of it when closed is called.
void PopupHost::close(PopUp* popup) {
    if (popup) popup->_close();
}

bool PopupHost::closed(PopUp* popup) {
    const int index = indexOf(popup);
    if (index < 0) return false;
    if (isCovered(popup)) {
        popup->toHaimen();
        return true;
    }
    const std::vector<PopUp*> list = popups_();
    for (int j = index - 1; j >= 0; --j) {
        PopUp* below = list[std::size_t(j)];
        if (!below || !below->_isActive()) continue;
        below->toSaizenmen();
        // Only the nearest active popup comes to the top: with A and B active below C, B is told
        // and A stays covered.
        break;
    }
    return true;
}
