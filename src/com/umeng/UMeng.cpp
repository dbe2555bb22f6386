/*
 * Carries analytics, sharing and online-parameter calls to a native extension, and share results
 * back to listeners. The calls outward go through send(), which makes the single bridge object
 * when there is none, so no separate set-up step has to come first. Inward, a status event reaches
 * nativeCallBack(), which reads its number with statusCode() and calls the matching listener slot.
 * The bridge object and the function registry are static state shared by all callers.
 */
#include "com/umeng/UMeng.h"

#include <cmath>
#include <exception>

#include "com/umeng/UMFunctions.h"
#include "common/GameSettings.h"
#include "core/Json.h"
#include "device/ExtensionContext.h"
#include "device/StatusEvent.h"

std::shared_ptr<UMeng> UMeng::instance;
std::map<std::string, UMeng::Listener> UMeng::sFunctionMap;
int UMeng::sFunctionTicker = 0;

namespace {

// Takes the code from a JSON object: {"what":2} gives 2, while {"what":2.5}, a missing "what" or a
// level that is an array gives nothing.
std::optional<int> statusCode(const std::string& level) {
    std::optional<rt::Value> parsed = rt::parseJson(level);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    rt::Value what = parsed->get("what");
    if (!what.isNumeric()) return std::nullopt;
    double d = what.toNumber();
    if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
    return int(d);
}

}  // namespace

// Without a handle the object still exists and can hold listeners; send() checks the handle on
// each call.
UMeng::UMeng() {
    if (!extContext) extContext = rt::ExtensionContext::createExtensionContext(EXTENSION_ID);
    if (!extContext) {
        GameSettings::debug("UMeng: the extension handle was not made");
        return;
    }
    // The callback holds a bare `this`, and the handle is shared and may outlive the bridge, so
    // the destructor has to take this listener off again.
    extContext->addEventListener(rt::StatusEvent::STATUS, this,
                                 [this](rt::Event& e) { nativeCallBack(static_cast<rt::StatusEvent&>(e)); });
}

UMeng::~UMeng() {
    if (extContext) extContext->removeEventListener(rt::StatusEvent::STATUS, this);
}

UMeng& UMeng::getInstance() {
    if (!instance) instance = std::make_shared<UMeng>();
    return *instance;
}

// The registry and its ticker are static and would survive the bridge, so they are cleared
// separately. Listeners set on the old bridge are lost with it, and a reference kept from
// getInstance() is no longer valid afterwards.
void UMeng::resetInstance() {
    instance.reset();
    sFunctionMap.clear();
    sFunctionTicker = 0;
}

// The one way out to the extension. An undefined value stands for both "no handle" and "the call
// threw", so callers can't tell the two apart and turn it into their own default.
rt::Value UMeng::send(const char* fn, const std::vector<rt::Value>& args) {
    UMeng& self = getInstance();
    if (!self.extContext) return rt::Value();
    try {
        return self.extContext->call(fn, args);
    } catch (const std::exception& e) {
        // Analytics must never stop the game: a failed call ends as if nothing came back.
        GameSettings::debug(std::string("UMeng: ") + fn + " failed: " + e.what());
        return rt::Value();
    }
}

void UMeng::startWithConfigure(const std::string& appKey, const std::string& weixinAppKey,
                               const std::string& weixinAppSecret, const std::string& qqAppId,
                               const std::string& facebookAppKey, const std::string& twitterAppKey,
                               const std::string& twitterAppSecret) {
    send(UMFunctions::UM_START_WITH_APPKEY,
         {appKey, weixinAppKey, weixinAppSecret, qqAppId, facebookAppKey, twitterAppKey, twitterAppSecret});
}

void UMeng::eventWithLabel(const std::string& eventName, const std::string& label) {
    send(UMFunctions::UM_EVENT_WITH_LABEL, {eventName, label});
}

void UMeng::eventWithAttributes(const std::string& eventName, const std::string& jsonAttributes) {
    send(UMFunctions::UM_EVENT_WITH_ATTRIBUTES, {eventName, jsonAttributes});
}

void UMeng::shareImangeText(const std::string& imageName, const std::string& shareText) {
    send(UMFunctions::UM_SHARE_WITH_IMAGE_TEXT, {imageName, shareText});
}

void UMeng::shareWebUrl(const std::string& title, const std::string& desc, const std::string& url,
                        const std::string& thumImage) {
    send(UMFunctions::UM_SHARE_WITH_WEB_URL, {title, desc, url, thumImage});
}

std::string UMeng::stringParams(const std::string& key) {
    rt::Value result = send(UMFunctions::UM_ONLINE_STRING, {key});
    // Undefined and null both become the text "null", so the result is a usable string even when
    // the call failed.
    return result.isNullish() ? "null" : result.toString();
}

bool UMeng::boolParams(const std::string& key) { return send(UMFunctions::UM_ONLINE_BOOL, {key}).toBoolean(); }

bool UMeng::isIpad() { return send(UMFunctions::UM_IS_IPAD).toBoolean(); }

// Each setter makes the bridge if needed, so listeners may be set before startWithConfigure().
void UMeng::setShareResultFailListener(Listener f) { getInstance().shareResultFailListener = std::move(f); }
void UMeng::setShareResultSuccessListener(Listener f) { getInstance().shareResultSuccessListener = std::move(f); }
void UMeng::setShareResultCancelListener(Listener f) { getInstance().shareResultCancelListener = std::move(f); }
void UMeng::setShareResultShowMenuView(Listener f) { getInstance().shareResultShowMenuView = std::move(f); }

void UMeng::nativeCallBack(const rt::StatusEvent& event) {
    GameSettings::debug("UMeng status: code=" + event.code() + " level=" + event.level());
    std::optional<int> what = statusCode(event.level());
    if (!what) return;
    Listener* slot = nullptr;
    switch (*what) {
        case UMengShareResultFail: slot = &shareResultFailListener; break;
        case UMengShareResultSuccess: slot = &shareResultSuccessListener; break;
        case UMengShareResultCancel: slot = &shareResultCancelListener; break;
        case UMengShareResultShowMenuView: slot = &shareResultShowMenuView; break;
        default: return;
    }
    if (!*slot) return;
    // The call runs on a copy, because the listener may replace or clear its own slot while it is
    // running, which would destroy the function being executed.
    Listener call = *slot;
    call();
}

// With the ticker at 0, two calls without singleInstance get the keys "0" and "1". With
// singleInstance a repeated name replaces the function stored before. An empty function uses up a
// number too, though its key isn't returned.
std::optional<std::string> UMeng::functionToString(const std::string& name, Listener function, bool singleInstance) {
    std::string key = singleInstance ? name : std::to_string(sFunctionTicker++);
    bool given = bool(function);
    sFunctionMap[key] = std::move(function);
    if (!given) return std::nullopt;
    return key;
}
