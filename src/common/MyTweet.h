#pragma once
// The share sender: builds the text the game shares (the application name, the caller's
// message and a link to the app) and sends it with a picture through the maker's native
// share on iOS, through the web share page in the system browser on iOS without it and on
// Windows, and not at all elsewhere. It also answers the advertising id by platform.
#include <memory>
#include <string>

namespace rt {
class BitmapData;
}
class TweetANEiOS;

class MyTweet {
public:
    static constexpr const char* SHARE_PATH = "/api_v1/tw_common.php";
    static constexpr const char* WINDOWS_AD_ID = "windows dummy ad_id";

    // `domain` is the service host; the app link path is "qx-" + prefix.
    MyTweet(const std::string& domain, const std::string& appName, const std::string& prefix);
    ~MyTweet();

    // "windows dummy ad_id" on Windows, "" off iOS, the device's advertising id on iOS
    // ("" when it is not allowed).
    std::string get_ad_id();

    // Every send swallows its errors and reports nothing.
    void _send_for_image(const std::string& message, const std::shared_ptr<rt::BitmapData>& image);
    void _send_for_image_movie(const std::string& message, const std::shared_ptr<rt::BitmapData>& image,
                               const std::string& movieUrl);
    void _send_for_movie(const std::string& message, const std::string& movieUrl);

    // The share text: name, message and the link line, joined by line feeds.
    std::string shareText(const std::string& message) const;
    // The web share page that carries `text` as "in_msg".
    std::string shareUrl(const std::string& text) const;

    const std::string& getDomain() const { return domain; }
    const std::string& getAppName() const { return appName; }
    const std::string& getAppPrefix() const { return appPrefix; }

private:
    enum class Route { Native, Web, None };
    Route route();
    void sendWithImage(const std::string& text, const std::shared_ptr<rt::BitmapData>& image);

    std::string domain;
    std::string appName;
    std::string appPrefix;
    std::shared_ptr<TweetANEiOS> tweetANEiOS;
};
