#pragma once
// The bridge to the analytics extension ("com.umeng.ane"): analytics events, online
// parameters and the image-and-text share sheet. One object, made on first use and kept for
// the run; the share results come back by status events whose JSON level carries "what".
//
// Without the extension every call ends in its default: nothing is sent, an online
// parameter reads "null" (not set), the queries are false.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "events/EventDispatcher.h"

namespace rt {
class ExtensionContext;
class StatusEvent;
}  // namespace rt

class UMeng : public rt::EventDispatcher {
public:
    using Listener = std::function<void()>;

    static constexpr const char* EXTENSION_ID = "com.umeng.ane";

    static constexpr int UMengShareResultFail = 0;
    static constexpr int UMengShareResultSuccess = 1;
    static constexpr int UMengShareResultCancel = 2;
    static constexpr int UMengShareResultShowMenuView = 3;

    static UMeng& getInstance();
    static void resetInstance();  // tests

    // The service's app key and the share services' keys and secrets: the caller passes
    // them from the build's settings.
    static void startWithConfigure(const std::string& appKey, const std::string& weixinAppKey,
                                   const std::string& weixinAppSecret, const std::string& qqAppId,
                                   const std::string& facebookAppKey, const std::string& twitterAppKey,
                                   const std::string& twitterAppSecret);
    static void eventWithLabel(const std::string& eventName, const std::string& label);
    // `jsonAttributes`: a JSON object as text.
    static void eventWithAttributes(const std::string& eventName, const std::string& jsonAttributes);
    // `imageName`: a picture's path inside the app package.
    static void shareImangeText(const std::string& imageName, const std::string& shareText);
    static void shareWebUrl(const std::string& title, const std::string& desc, const std::string& url,
                            const std::string& thumImage);
    // The online parameter as text; "null" when the service gives nothing. Callers treat ""
    // and "null" as not set.
    static std::string stringParams(const std::string& key);
    static bool boolParams(const std::string& key);
    static bool isIpad();

    static void setShareResultFailListener(Listener f);
    static void setShareResultSuccessListener(Listener f);
    static void setShareResultCancelListener(Listener f);
    static void setShareResultShowMenuView(Listener f);

    // 0 to 3 call their share-result slot; anything else, or a level that is no JSON with an
    // integer "what", calls nothing.
    void nativeCallBack(const rt::StatusEvent& event);

    // The same unused function registry as the ad-network bridge's.
    static std::optional<std::string> functionToString(const std::string& name, Listener function,
                                                       bool singleInstance);
    static std::map<std::string, Listener> sFunctionMap;
    static int sFunctionTicker;

    UMeng();
    ~UMeng() override;
    std::string traceClassName() const override { return "UMeng"; }

    std::shared_ptr<rt::ExtensionContext> extContext;

    Listener shareResultFailListener;
    Listener shareResultSuccessListener;
    Listener shareResultCancelListener;
    Listener shareResultShowMenuView;

private:
    static std::shared_ptr<UMeng> instance;

    static rt::Value send(const char* fn, const std::vector<rt::Value>& args = {});
};
