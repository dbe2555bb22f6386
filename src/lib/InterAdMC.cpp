/*
 * Registers the drawn interstitial under its class name and joins its two looks to the display
 * logic of the base class. The base decides whether the clip is shown; the overrides here then
 * only pick the frame.
 */
#include "lib/InterAdMC.h"

#include <any>
#include <stdexcept>

#include "app/Main.h"
#include "display/ClassRegistry.h"
#include "common/GameSettings.h"
#include "system/AdManager.h"

namespace {

// Built by name with (application object, ad manager, address, seconds, HTML mode, HTML).
struct Registration {
    // Runs during static initialisation. The any_casts need the exact types: a string literal in
    // place of a std::string would throw.
    Registration() {
        rt::ClassRegistry::instance().add<InterAdMC>(
            InterAdMC::CLASS_NAME, [](const rt::ClassRegistry::Args& a) -> std::shared_ptr<rt::DisplayObject> {
                return std::make_shared<InterAdMC>(*std::any_cast<Main*>(a.at(0)), *std::any_cast<AdManager*>(a.at(1)),
                                                   std::any_cast<std::string>(a.at(2)), std::any_cast<int>(a.at(3)),
                                                   std::any_cast<bool>(a.at(4)), std::any_cast<std::string>(a.at(5)));
            });
    }
} registration;

rt::MovieClip& namedChild(const rt::MovieClip& clip, const char* name) {
    auto* child = clip.part<rt::MovieClip>(name);
    if (!child) throw std::logic_error(std::string("InterAdMC: the symbol has no clip ") + name);
    return *child;
}

}  // namespace

InterAdMC::InterAdMC(Main& main, AdManager& adManager, const std::string& url, int reload_sec, bool use_html,
                     const std::string& url_html)
    : BaseInterAdMC(CLASS_NAME, main, adManager, url, reload_sec, use_html, url_html) {
    // Without the stop, the playhead would run on from the ordinary look into the idle one.
    addFrameScript(FRAME_NORMAL, [this] {
        attachToMain();
        stop();
    });
    _ini(namedChild(*this, "ad_dummy"), namedChild(*this, "close_btn"));
}

// The frame changes only on true, which also covers a clip already on screen.
bool InterAdMC::_start() {
    bool shown = BaseInterAdMC::_start();
    if (shown) {
        GameSettings::debug("正常に表示されたので何か処理をする");
        gotoAndStop(FRAME_NORMAL);
    }
    return shown;
}

bool InterAdMC::_start_houchi() {
    bool shown = BaseInterAdMC::_start_houchi();
    if (shown) {
        GameSettings::debug("正常に表示されたので何か処理をする");
        gotoAndStop(FRAME_HOUCHI);
    }
    return shown;
}
