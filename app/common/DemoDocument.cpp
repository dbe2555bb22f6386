/*
 * Plays a small interactive clip: a tap on the button raises a count, shows it, sends the hero to
 * its jump and plays a sound. The registration object makes the class available by name.
 */
#include "app/common/DemoDocument.h"

#include "display/ClassRegistry.h"
#include "events/MouseEvent.h"
#include "media/Sound.h"

namespace app {

namespace {
const rt::RegisterClass<DemoDocument> registration(DemoDocument::CLASS_NAME);
}

DemoDocument::DemoDocument() : rt::MovieClip(std::string(CLASS_NAME)) {
    hero_ = part<rt::MovieClip>("hero_mc");
    counter_ = part<rt::TextField>("count_text");
    if (auto* button = part<rt::MovieClip>("jump_btn")) {
        button->setMouseChildren(false);
        button->addEventListener(rt::MouseEvent::CLICK, this, [this](rt::Event&) { onJump(); });
    }
    // The hero and the counter may be absent, so each use is guarded.
    if (hero_) {
        // Both the idle bob and the jump end back at the start of the idle loop.
        auto backToIdle = [this] { hero_->gotoAndPlay("FRAME_IDLE"); };
        hero_->addFrameScript(12, backToIdle);
        hero_->addFrameScript(24, backToIdle);
    }
}

DemoDocument::~DemoDocument() {
    // The listener captured this, so it must not outlive the document.
    if (auto* button = part<rt::MovieClip>("jump_btn")) button->removeEventListenersOf(this);
}

void DemoDocument::onJump() {
    ++taps_;
    if (counter_) counter_->setText("タップ " + std::to_string(taps_));
    if (hero_) hero_->gotoAndPlay("FRAME_JUMP");
    rt::Sound("demo_tap").play();
}

}  // namespace app
