#pragma once
// The stacking rule of a scene's popups over one fixed list, which is also their drawing
// order: a popup later in the list lies above an earlier one. The front popup is the
// active one with no active popup above it; a popup that opens or closes under an active
// one is sent behind (toHaimen), an opening front popup sends the active ones below it
// behind, and a closing front popup brings the nearest active one below it to the front
// (toSaizenmen). The list may hold empty slots.
#include <functional>
#include <memory>
#include <vector>

class PopUp;

class PopupHost {
public:
    // `popups` gives the list in its current state at every look.
    explicit PopupHost(std::function<std::vector<PopUp*>()> popups);

    // The popups of a scene's own container (of pointers, owning or not), in its order.
    template <class Container>
    static std::vector<PopUp*> listOf(const Container& popups);

    // Its place in the list, or -1 for a popup not in it (or none).
    int indexOf(const PopUp* popup) const;
    // An active popup lies above it.
    bool isCovered(const PopUp* popup) const;
    bool anyActive() const;
    // Opens a popup of the list and applies the rule; false for one not in it.
    bool open(PopUp* popup);
    static void close(PopUp* popup);
    // Applies the rule for a popup of the list that finished closing; false for one not in it.
    bool closed(PopUp* popup);

private:
    std::function<std::vector<PopUp*>()> popups_;
};

template <class Container>
std::vector<PopUp*> PopupHost::listOf(const Container& popups) {
    std::vector<PopUp*> list;
    for (const auto& p : popups) list.push_back(std::to_address(p));
    return list;
}
