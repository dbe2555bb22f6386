/*
 * Registers one class under each page's own name, and drives a caption's visibility and stop from
 * frame scripts.
 */
#include "clips/gamepopups/HowToPlayCaption.h"

#include <memory>

#include "display/ClassRegistry.h"

namespace {

struct Registration {
    Registration() {
        for (int page = 1; page <= HowToPlayCaption::CAPTION_NUM; ++page) {
            std::string name = HowToPlayCaption::classNameOf(page);
            // The factory captures its own copy of the name, since the loop's string ends with its
            // iteration.
            rt::ClassRegistry::instance().add<HowToPlayCaption>(
                name, [name](const rt::ClassRegistry::Args&) { return std::make_shared<HowToPlayCaption>(name); });
        }
    }
};
const Registration registration;

}  // namespace

HowToPlayCaption::HowToPlayCaption(const std::string& className) : rt::MovieClip(className) {
    addFrameScript(1, [this] { setVisible(false); });
    addFrameScript(FRAME_SHOW, [this] { setVisible(true); });
    addFrameScript(FRAME_STOP, [this] { stop(); });
}
