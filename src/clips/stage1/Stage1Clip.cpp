/*
 * Offers a hide-then-show rule that leaves the mouse settings untouched.
 */
#include "clips/stage1/Stage1Clip.h"

Stage1Clip::Stage1Clip(const std::string& className) : StageClip(className) {}

void Stage1Clip::hiddenUntilShown() {
    scriptAt(1, [this] {
        stop();
        setVisible(false);
    });
    scriptAt(2, [this] { setVisible(true); });
}
