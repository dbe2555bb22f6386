#pragma once
// Stand-in for the analytics service's native side ("com.umeng.ane"): it records events and
// shares, and answers online parameters from its settings (every setting is a parameter of
// that name; an unknown one is null). A share reports success ({"what":1}).
#include <map>
#include <string>
#include <vector>

#include "device/ExtensionSide.h"

namespace rt {

class AnalyticsSide : public ExtensionSide {
public:
    static constexpr const char* ID = "com.umeng.ane";

    struct Record {
        std::string fn;
        std::vector<std::string> args;
    };

    Value call(const std::string& fn, const std::vector<Value>& args) override;
    void setSetting(const std::string& key, const std::string& value) override;

    const std::vector<Record>& events() const { return events_; }
    const std::vector<Record>& shares() const { return shares_; }
    bool configured() const { return configured_; }

private:
    static Record record(const std::string& fn, const std::vector<Value>& args);

    std::map<std::string, std::string> params_;
    std::vector<Record> events_, shares_;
    bool configured_ = false;
};

}  // namespace rt
