#include "clips/title/StageButton.h"

#include <memory>

#include "display/ClassRegistry.h"

namespace {

struct Registration {
    Registration() {
        for (const char* name : {StageButton::CLASS_LEFT, StageButton::CLASS_RIGHT, StageButton::CLASS_BONUS}) {
            const std::string className = name;
            rt::ClassRegistry::instance().add<StageButton>(
                className, [className](const rt::ClassRegistry::Args&) { return std::make_shared<StageButton>(className); });
        }
    }
};
const Registration registration;

}  // namespace

StageButton::StageButton(const std::string& className) : rt::MovieClip(className) {
    // The hidden part `_in` alone is hit-tested, so a tap anywhere inside it reaches the
    // button itself (and its key), whichever part is drawn there; nothing outside it counts.
    addFrameScript(1, [this] {
        auto* in = part<rt::DisplayObject>("_in");
        if (!in) return;
        setHitArea(in);
        in->setVisible(false);
        setMouseChildren(false);
    });
}
