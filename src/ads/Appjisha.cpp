/*
 * Shows a web page of apps inside a framed clip that is kept and parked off screen between uses.
 * The constructor fits the layout to the display, builds the page address from the same
 * measurements and hands it to an AdAppJisha, which handles the page itself. _start brings the
 * clip to the front, _complete and _error record how the load ended, and call_stop parks it again
 * and tells the owner.
 */
#include "ads/Appjisha.h"

#include <algorithm>
#include <any>
#include <stdexcept>

#include "app/Main.h"
#include "common/AdAppJisha.h"
#include "common/AdZengamen.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/ClassRegistry.h"
#include "display/Stage.h"
#include "events/MouseEvent.h"
#include "net/URLVariables.h"
#include "system/AdManager.h"
#include "system/AdServerSettings.h"

namespace {

constexpr const char* PATH = "/prof/index_ver3.php";

using Picture = std::shared_ptr<rt::BitmapData>;

// Built by name with (owner, display stage, service host, app id, version text, kind, and the
// background, close-button and title pictures).
struct Registration {
    Registration() {
        // any_cast needs the exact stored type, so the creator must pass std::string rather than a
        // literal, and Picture even for an empty picture. The owner and stage pointers are
        // dereferenced here and must not be null.
        rt::ClassRegistry::instance().add<Appjisha>(
            Appjisha::CLASS_NAME, [](const rt::ClassRegistry::Args& a) -> std::shared_ptr<rt::DisplayObject> {
                return std::make_shared<Appjisha>(
                    *std::any_cast<Main*>(a.at(0)), *std::any_cast<rt::Stage*>(a.at(1)),
                    std::any_cast<std::string>(a.at(2)), std::any_cast<int>(a.at(3)),
                    std::any_cast<std::string>(a.at(4)), std::any_cast<int>(a.at(5)), std::any_cast<Picture>(a.at(6)),
                    std::any_cast<Picture>(a.at(7)), std::any_cast<Picture>(a.at(8)));
            });
    }
} registration;

void putPicture(rt::MovieClip& clip, const Picture& picture) {
    if (picture) clip.addChild(std::make_shared<rt::Bitmap>(picture));
}

}  // namespace

Appjisha::Appjisha(Main& oya, rt::Stage& stage, const std::string& domain, int appID, const std::string& vNo, int,
                   Picture background, Picture closeButton, Picture title)
    : rt::MovieClip(std::string(CLASS_NAME)), oya(oya) {
    // The default call-back holds the owner by reference, so the owner has to outlive the wall.
    ownerCalls.call_appJisha_stop = [&oya](int code) { oya.call_appJisha_stop(code); };

    putPicture(child("haikei"), background);
    putPicture(child("close_btn"), closeButton);
    putPicture(child("moji"), title);

    AdZengamen::displaySize(displayWidth, displaynHeight);
    // The cap must come before fitLayout and the query, which both use the height: a display of
    // 1386 is laid out as 1280, and the page is asked for 1160.
    displaynHeight = std::min(displaynHeight, DISPLAY_HEIGHT_MAX);
    int airVer = AdZengamen::runtimeVersion();
    fitLayout();

    rt::URLVariables query;
    query.set("app_id", appID);
    query.set("v_no", vNo);
    query.set("width", Main::stageWidth - 20);  // the page is always laid out 620 wide
    query.set("height", displaynHeight - 120);
    query.set("airVer", airVer);
    adUrl = AdServerSettings::serviceAddress(domain) + PATH + "?" + query.toString();

    adZengamen =
        std::make_shared<AdAppJisha>(*this, oya, stage, domain, appID, vNo, displayWidth, displaynHeight, adUrl);

    child("close_btn").addEventListener(rt::MouseEvent::MOUSE_DOWN, this, [this](rt::Event& e) { _close_btn(e); });
    setX(OFF_SCREEN);
    setY(OFF_SCREEN);
    // The owner takes the wall once it is held: on its first frame, which rt::make runs.
    addFrameScript(1, [this] { attachToOwner(); });
    adZengamen->_set();
}

Appjisha::~Appjisha() {
    // Uses part() instead of child(), because child() throws on a missing clip and a destructor
    // must not.
    if (auto* close = part<rt::MovieClip>("close_btn")) close->removeEventListenersOf(this);
}

rt::MovieClip& Appjisha::child(const char* name) const {
    auto* c = part<rt::MovieClip>(name);
    if (!c) throw std::logic_error(std::string("Appjisha: the symbol has no clip ") + name);
    return *c;
}

// Spreads the children towards the display's edges. A display 160 taller and 40 wider than the
// stage gives up = 80 and side = 20: everything rises 80, the close button goes 20 right, the
// title and page area 20 left. The shifts add to current positions, so a second call would move
// them again.
void Appjisha::fitLayout() {
    double up = (displaynHeight - Main::stageHeight) / 2.0;
    double side = (displayWidth - Main::stageWidth) / 2.0;
    rt::MovieClip& close = child("close_btn");
    close.setY(close.y() - up);
    close.setX(close.x() + side);
    for (const char* name : {"moji", "_in"}) {
        rt::MovieClip& c = child(name);
        c.setY(c.y() - up);
        c.setX(c.x() - side);
    }
    rt::MovieClip& in = child("_in");
    in.setWidth(displayWidth - 20);
    in.setHeight(displaynHeight - 120);
}

// The flag makes this a one-time step: entering frame 1 again after _remove does not put the wall
// back.
void Appjisha::attachToOwner() {
    if (attached_) return;
    attached_ = true;
    if (parent() != &oya) oya.addChild(self());
}

void Appjisha::_start() {
    attached_ = true;
    oya.addChild(self());  // on top of the owner's children
    // Without a web view an earlier load no longer counts, so the loading animation shows again;
    // otherwise a loaded page reappears without it.
    if (!adZengamen->webView()) stat = STAT_NONE;
    setX(0);
    setY(0);
    child("loading").setVisible(stat != STAT_LOADED);
    adZengamen->_start();
}

void Appjisha::_complete() {
    child("loading").setVisible(false);
    stat = STAT_LOADED;
    setX(0);
    setY(0);
}

// The wall stays up with its loading animation until it is closed.
void Appjisha::_error() { stat = STAT_FAILED; }

// Parks the wall but leaves it on the owner and keeps stat for the next _start. The owner hears
// last, once the page has been stopped.
void Appjisha::call_stop(int code) {
    setX(OFF_SCREEN);
    setY(OFF_SCREEN);
    adZengamen->_stop();
    if (ownerCalls.call_appJisha_stop) ownerCalls.call_appJisha_stop(code);
}

void Appjisha::_close_btn(rt::Event&) { call_stop(0); }

void Appjisha::_chudan() { adZengamen->_chudan(); }

void Appjisha::_onActive() { adZengamen->_onActive(); }

// Takes the wall down for good without calling the owner back, unlike call_stop.
void Appjisha::_remove() {
    if (auto* close = part<rt::MovieClip>("close_btn")) close->removeEventListenersOf(this);
    if (parent() == &oya) oya.removeChild(this);
    adZengamen->_stop();
}
