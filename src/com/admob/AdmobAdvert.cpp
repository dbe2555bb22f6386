/*
 * Passes ad commands to a native extension and turns the extension's status events into listener
 * calls. Commands go through `send`, which creates the single instance on first use and absorbs
 * failures. In the other direction, `nativeCallBack` reads a number from the event's level,
 * `slotFor` maps it to a listener, and that listener runs. The setters fill these slots, so a
 * listener has to be set before its event arrives, or the event is dropped.
 */
#include "com/admob/AdmobAdvert.h"

#include <cmath>
#include <exception>

#include "com/admob/AdmobFunctions.h"
#include "com/admob/AdmobPrivateConst.h"
#include "common/GameSettings.h"
#include "core/Json.h"
#include "device/ExtensionContext.h"
#include "device/StatusEvent.h"

std::shared_ptr<AdmobAdvert> AdmobAdvert::instance;
// Holds the functions filed by `functionToString`, under either a given name or a running number.
std::map<std::string, AdmobAdvert::Listener> AdmobAdvert::sFunctionMap;
int AdmobAdvert::sFunctionTicker = 0;

namespace {

// The integer under "what", or nothing when the level is no JSON object with one.
std::optional<int> statusCode(const std::string& level) {
    std::optional<rt::Value> parsed = rt::parseJson(level);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    rt::Value what = parsed->get(AdmobPrivateConst::KEY_WHAT);
    // This also covers a missing key, provided the lookup then gives a non-numeric value.
    if (!what.isNumeric()) return std::nullopt;
    double d = what.toNumber();
    // Fractions are refused rather than rounded, since a rounded code would run some other event's
    // listener: 6 passes, 6.5 does not.
    if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
    return int(d);
}

}  // namespace

AdmobAdvert::AdmobAdvert() {
    if (!extContext) extContext = rt::ExtensionContext::createExtensionContext(EXTENSION_ID);
    if (!extContext) {
        GameSettings::debug("AdmobAdvert: the extension handle was not made");
        // The object remains usable without a handle: `send` checks for it and returns an empty
        // value. The handle is not tried again while this instance lives.
        return;
    }
    // `this` is passed as the owner so that the destructor can remove exactly this registration.
    extContext->addEventListener(rt::StatusEvent::STATUS, this,
                                 [this](rt::Event& e) { nativeCallBack(static_cast<rt::StatusEvent&>(e)); });
}

AdmobAdvert::~AdmobAdvert() {
    // The registered lambda holds a raw `this`, so it must be gone before the object is.
    if (extContext) extContext->removeEventListener(rt::StatusEvent::STATUS, this);
}

// Creates the instance, and with it the extension handle, on first use. The reference must not be
// kept across `resetInstance`.
AdmobAdvert& AdmobAdvert::getInstance() {
    if (!instance) instance = std::make_shared<AdmobAdvert>();
    return *instance;
}

// Drops the instance and the filed functions. Numbering starts again at 0, so keys handed out
// earlier must not be used afterwards.
void AdmobAdvert::resetInstance() {
    instance.reset();
    sFunctionMap.clear();
    sFunctionTicker = 0;
}

// The one way out to the extension for the commands below. Both a missing handle and a thrown
// standard exception end in an empty value, so callers need no error handling but can't tell the
// two apart.
rt::Value AdmobAdvert::send(const char* fn, const std::vector<rt::Value>& args) {
    AdmobAdvert& self = getInstance();
    if (!self.extContext) return rt::Value();
    try {
        return self.extContext->call(fn, args);
    } catch (const std::exception& e) {
        // The callers expect every call to return and every query to be false without an ad.
        GameSettings::debug(std::string("AdmobAdvert: ") + fn + " failed: " + e.what());
        return rt::Value();
    }
}

void AdmobAdvert::startVideoWithUnitId(const std::string& unitId) { send(AdmobFunctions::ADMOB_VIDEO_START, {unitId}); }
void AdmobAdvert::loadVideoWithUnitId(const std::string& unitId) { send(AdmobFunctions::ADMOB_VIDEO_LOAD, {unitId}); }
// False can mean that the video is not ready, that there is no extension or that the call failed.
bool AdmobAdvert::isReadyVideo() { return send(AdmobFunctions::ADMOB_VIDEO_ISREADY).toBoolean(); }
void AdmobAdvert::showVideo() { send(AdmobFunctions::ADMOB_VIDEO_SHOW); }

void AdmobAdvert::startInterstitialWithUnitId(const std::string& unitId) {
    send(AdmobFunctions::ADMOB_INTERSTITIAL_START, {unitId});
}
void AdmobAdvert::loadInterstitial() { getInstance(); }
bool AdmobAdvert::isReadyInterstitialWithUnitId(const std::string& unitId) {
    return send(AdmobFunctions::ADMOB_INTERSTITIAL_ISREADY, {unitId}).toBoolean();
}
void AdmobAdvert::showInterstitialWithUnitId(const std::string& unitId) {
    send(AdmobFunctions::ADMOB_INTERSTITIAL_SHOW, {unitId});
}

void AdmobAdvert::startBannerWithUnitId(const std::string& unitId) { send(AdmobFunctions::ADMOB_BANNER_START, {unitId}); }
void AdmobAdvert::setBannerAlignWithOffset(int align, double x, double y) {
    send(AdmobFunctions::ADMOB_BANNER_SETALIGN, {align, x, y});
}
void AdmobAdvert::showBannerWithUnitId(const std::string& unitId) { send(AdmobFunctions::ADMOB_BANNER_SHOW, {unitId}); }
void AdmobAdvert::hideBannerWithUnitId(const std::string& unitId) { send(AdmobFunctions::ADMOB_BANNER_HIDE, {unitId}); }
bool AdmobAdvert::isReadyBannerWithUnitId(const std::string& unitId) {
    return send(AdmobFunctions::ADMOB_BANNER_ISREADY, {unitId}).toBoolean();
}
void AdmobAdvert::removeBannerWithUnitId(const std::string& unitId) {
    send(AdmobFunctions::ADMOB_BANNER_REMOVE, {unitId});
}

bool AdmobAdvert::hasAd() { return send(AdmobFunctions::HAS_AD).toBoolean(); }

// Like the setters below, this creates the instance if needed, so listeners can be set before any
// ad command. An empty function switches the event off, because `nativeCallBack` skips empty
// slots.
void AdmobAdvert::setInterstitialCloseListener(Listener f) { getInstance().interstitialCloseListener = std::move(f); }
void AdmobAdvert::setInterstitialShowListener(Listener f) { getInstance().interstitialShowListener = std::move(f); }
void AdmobAdvert::setInterstitialShowFailListener(Listener f) {
    getInstance().interstitialShowFailListener = std::move(f);
}
void AdmobAdvert::setInterstitialDidLoadListener(Listener f) {
    getInstance().interstitialDidLoadListener = std::move(f);
}
void AdmobAdvert::setInterstitialLoadFailListener(Listener f) {
    getInstance().interstitialLoadFailListener = std::move(f);
}
void AdmobAdvert::setInterstitialClickListener(Listener f) { getInstance().interstitialClickListener = std::move(f); }
void AdmobAdvert::setVideoCloseListener(Listener f) { getInstance().videoCloseListener = std::move(f); }
void AdmobAdvert::setVideoClickListener(Listener f) { getInstance().videoClickListener = std::move(f); }
void AdmobAdvert::setVideoShowListener(Listener f) { getInstance().videoShowListener = std::move(f); }
void AdmobAdvert::setVideoDidLoadListener(Listener f) { getInstance().videoDidLoadListener = std::move(f); }
void AdmobAdvert::setVideoLoadFailListener(Listener f) { getInstance().videoLoadFailListener = std::move(f); }
void AdmobAdvert::setVideoRewardSuccessListener(Listener f) {
    getInstance().videoRewardSuccessListener = std::move(f);
}
void AdmobAdvert::setVideoRewardFailListener(Listener f) { getInstance().videoRewardFailListener = std::move(f); }
void AdmobAdvert::setBannerDidShowListener(Listener f) { getInstance().bannerDidShowListener = std::move(f); }
void AdmobAdvert::setBannerCloseListener(Listener f) { getInstance().bannerCloseListener = std::move(f); }
void AdmobAdvert::setBannerDidLoadListener(Listener f) { getInstance().bannerDidLoadListener = std::move(f); }
void AdmobAdvert::setBannerLoadFailListener(Listener f) { getInstance().bannerLoadFailListener = std::move(f); }

// Returns the address of the slot, not a copy, or nullptr for a code outside the table.
AdmobAdvert::Listener* AdmobAdvert::slotFor(int what) {
    // The position in this table is the event code, so entries must not be reordered: 0 is the
    // interstitial's close, 6 the video's close, 13 the banner's show and 16 the banner's load
    // failure.
    Listener* slots[] = {
        &interstitialCloseListener,  &interstitialShowListener,  &interstitialShowFailListener,
        &interstitialDidLoadListener, &interstitialLoadFailListener, &interstitialClickListener,
        &videoCloseListener,         &videoClickListener,        &videoShowListener,
        &videoDidLoadListener,       &videoLoadFailListener,     &videoRewardSuccessListener,
        &videoRewardFailListener,    &bannerDidShowListener,     &bannerCloseListener,
        &bannerDidLoadListener,      &bannerLoadFailListener,
    };
    // The table has 17 entries, so 16 is the last valid code; 17 and -1 both give nullptr.
    if (what < 0 || what >= int(std::size(slots))) return nullptr;
    return slots[what];
}

// Logs the event first, so even those ignored below leave a trace. A level of {"what": 11}, for
// instance, ends up at the video reward listener.
void AdmobAdvert::nativeCallBack(const rt::StatusEvent& event) {
    GameSettings::debug("AdmobAdvert status: code=" + event.code() + " level=" + event.level());
    std::optional<int> what = statusCode(event.level());
    if (!what) return;
    Listener* slot = slotFor(*what);
    // An event nobody listens to is normal and is passed over; calling an empty std::function
    // would throw.
    if (!slot || !*slot) return;
    // A listener may replace its own slot while it runs.
    Listener call = *slot;
    call();
}

// Files a function under a key and returns that key, or nothing if the function is empty.
std::optional<std::string> AdmobAdvert::functionToString(const std::string& name, Listener function,
                                                         bool singleInstance) {
    // A single-instance name is reused, so a new function replaces the old one. Otherwise the name
    // is ignored and the keys run "0", "1", "2".
    std::string key = singleInstance ? name : std::to_string(sFunctionTicker++);
    // This has to be tested before the move below, which leaves `function` in an unspecified
    // state.
    bool given = bool(function);
    // An empty function is stored as well, which clears whatever was filed under the same name.
    sFunctionMap[key] = std::move(function);
    if (!given) return std::nullopt;
    return key;
}
