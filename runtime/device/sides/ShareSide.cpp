/*
 * Answers calls by function name from switches that settings can change, and keeps a log of
 * shares. setSetting() alters what later calls return; a share that goes through is appended to
 * shares_, where shares() reads it back.
 */
#include "device/sides/ShareSide.h"

namespace rt {

namespace {

// The match is exact and case-sensitive, so "TRUE" or an empty text reads as false.
bool truth(const std::string& value) { return value == "true" || value == "1" || value == "on" || value == "yes"; }

std::string textArg(const std::vector<Value>& args, std::size_t i) {
    return i < args.size() ? args[i].toString() : std::string();
}

}  // namespace

Value ShareSide::call(const std::string& fn, const std::vector<Value>& args) {
    if (fn == "isSupported") return Value(supported_);
    if (fn == "isSupportedIDFA") return Value(idfaAllowed_);
    if (fn == "getUUID") return idfaAllowed_ ? Value(adid_) : Value("");
    if (fn == "tweetWithText" || fn == "tweetWithTextImage" || fn == "tweetWithTextURL") {
        // A refused share returns before the push_back, so shares_ holds accepted ones only.
        if (!supported_) return Value("not supported");
        std::string attachment;
        if (fn == "tweetWithTextURL") attachment = textArg(args, 1);
        if (fn == "tweetWithTextImage" && args.size() > 1 && args[1].kind() == ValueKind::Bytes)
            attachment = std::to_string(args[1].length()) + " bytes";
        shares_.push_back({fn, textArg(args, 0), attachment});
        return Value("");
    }
    return Value();
}

void ShareSide::setSetting(const std::string& key, const std::string& value) {
    if (key == "supported") supported_ = truth(value);
    else if (key == "idfaAllowed") idfaAllowed_ = truth(value);
    else if (key == "adid") adid_ = value;
}

}  // namespace rt
