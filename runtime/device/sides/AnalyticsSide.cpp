/*
 * Records event and share calls and answers parameter queries from its settings. setSetting writes
 * the same map that stringParams and boolParams read, so a new value shows at the next query.
 */
#include "device/sides/AnalyticsSide.h"

namespace rt {

namespace {

bool truth(const std::string& value) { return value == "true" || value == "1" || value == "on" || value == "yes"; }

}  // namespace

AnalyticsSide::Record AnalyticsSide::record(const std::string& fn, const std::vector<Value>& args) {
    Record r{fn, {}};
    // Arguments become text at once, so later changes to a passed object do not alter the record.
    for (const auto& a : args) r.args.push_back(a.toString());
    return r;
}

Value AnalyticsSide::call(const std::string& fn, const std::vector<Value>& args) {
    if (fn == "eventWithLabel" || fn == "eventWithAttributes") {
        events_.push_back(record(fn, args));
    } else if (fn == "shareImangeText" || fn == "shareWebUrl") {
        shares_.push_back(record(fn, args));
        postStatus("share", R"({"what":1})");
    } else if (fn == "stringParams") {
        auto it = args.empty() ? params_.end() : params_.find(args[0].toString());
        // A missing argument or unknown name gives null, not the undefined that other calls
        // return.
        return it == params_.end() ? Value(nullptr) : Value(it->second);
    } else if (fn == "boolParams") {
        auto it = args.empty() ? params_.end() : params_.find(args[0].toString());
        // Missing, unknown and unrecognised values all read as false, so the caller cannot tell
        // them apart.
        return Value(it != params_.end() && truth(it->second));
    } else if (fn == "isIpad") {
        return Value(false);
    } else if (fn == "startWithConfigure") {
        configured_ = true;
    }
    return Value();
}

void AnalyticsSide::setSetting(const std::string& key, const std::string& value) { params_[key] = value; }

}  // namespace rt
