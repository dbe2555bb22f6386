/*
 * Names the native calls that UMeng's static methods pass to send().
 */
#pragma once
// The call names the analytics extension answers to.

class UMFunctions {
public:
    static constexpr const char* UM_START_WITH_APPKEY = "startWithConfigure";
    static constexpr const char* UM_EVENT_WITH_LABEL = "eventWithLabel";
    static constexpr const char* UM_EVENT_WITH_ATTRIBUTES = "eventWithAttributes";
    // The spelling is part of the call name: correcting it on this side alone would no longer
    // match the extension.
    static constexpr const char* UM_SHARE_WITH_IMAGE_TEXT = "shareImangeText";
    static constexpr const char* UM_SHARE_WITH_WEB_URL = "shareWebUrl";
    static constexpr const char* UM_ONLINE_STRING = "stringParams";
    static constexpr const char* UM_ONLINE_BOOL = "boolParams";
    static constexpr const char* UM_IS_IPAD = "isIpad";
};
