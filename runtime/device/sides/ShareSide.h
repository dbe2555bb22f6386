#pragma once
// Stand-in for the share and advertising-id native side
// ("ane.zentorix.tweetiOS.TweetiOSANE"): it answers whether sharing and the advertising id
// are available, gives the id, and records shares (a picture by its byte count).
//
//   supported      "isSupported" (true)
//   idfaAllowed    "isSupportedIDFA" (true)
//   adid           the id "getUUID" gives (a fixed stand-in id)
#include <string>
#include <vector>

#include "device/ExtensionSide.h"

namespace rt {

class ShareSide : public ExtensionSide {
public:
    static constexpr const char* ID = "ane.zentorix.tweetiOS.TweetiOSANE";
    static constexpr const char* DEFAULT_ADID = "5F3C9A2E-7B14-4D8E-9C61-2A7E0B4F8D13";

    struct Share {
        std::string fn;
        std::string text;
        std::string attachment;  // the address, or the picture's byte count, or ""
    };

    Value call(const std::string& fn, const std::vector<Value>& args) override;
    void setSetting(const std::string& key, const std::string& value) override;

    const std::vector<Share>& shares() const { return shares_; }

private:
    bool supported_ = true, idfaAllowed_ = true;
    std::string adid_ = DEFAULT_ADID;
    std::vector<Share> shares_;
};

}  // namespace rt
