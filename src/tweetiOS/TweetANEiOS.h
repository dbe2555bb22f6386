#pragma once
// The bridge to the maker's share and advertising-id extension
// ("ane.zentorix.tweetiOS.TweetiOSANE"), used on iOS only: the native share sheet for a text
// with a picture or an address, and the device's advertising id. Several may exist at once,
// each with its own handle. Every operation guards itself: off iOS, without the extension
// or when the native side fails, it gives its default and nothing reaches the caller.
#include <memory>
#include <string>

#include "display/MovieClip.h"

namespace rt {
class BitmapData;
class ExtensionContext;
}  // namespace rt

class TweetANEiOS : public rt::MovieClip {
public:
    static constexpr const char* EXTENSION_ID = "ane.zentorix.tweetiOS.TweetiOSANE";

    TweetANEiOS();
    ~TweetANEiOS() override;

    // Whether the native share sheet can be opened; false off iOS, without a call.
    bool isSupported();
    // The native side's answer as text ("" when it is none); a failure gives its message.
    std::string tweet_text(const std::string& text);
    // The picture goes as PNG bytes; without one, nothing stands in its place.
    std::string tweet_img(const std::string& text, const std::shared_ptr<rt::BitmapData>& picture);
    std::string tweet_url(const std::string& text, const std::string& urlText);
    // Whether the device lets apps read its advertising id; false off iOS, without a call.
    bool isSupportedIDFA();
    // The advertising id, or "" when there is none or it may not be read.
    std::string get_adid();

    std::shared_ptr<rt::ExtensionContext> _context;

private:
    static bool onIOS();
};
