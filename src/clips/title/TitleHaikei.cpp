/*
 * Picks the background's two pictures anew whenever the frame 1 script runs.
 */
#include "clips/title/TitleHaikei.h"

#include <string>
#include <vector>

#include "common/MyUtil.h"
#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<TitleHaikei> registration(TitleHaikei::CLASS_NAME);

// Removes the number it returns, so a later draw can't repeat it. The list must not be empty.
int takeAtRandom(std::vector<int>& list) {
    const int at = MyUtil::xGetRandom(0, int(list.size()) - 1);
    const int value = list[at];
    list.erase(list.begin() + at);
    return value;
}
}  // namespace

TitleHaikei::TitleHaikei() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] { drawPictures(); });
}

void TitleHaikei::drawPictures() {
    std::vector<int> list;
    for (int i = 1; i <= PICTURE_NUM; ++i) list.push_back(i);
    // If 3 is drawn from 1 to 5, the second draw chooses among 1, 2, 4 and 5.
    firstPicture = takeAtRandom(list);
    secondPicture = takeAtRandom(list);
    for (int i = 0; i < PANEL_NUM; ++i)
        if (auto* panel = part<rt::MovieClip>("panel" + std::to_string(i)))
            panel->gotoAndStop(i % 2 == 0 ? firstPicture : secondPicture);
}
