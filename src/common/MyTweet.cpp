/*
 * Builds the share text and picks one of three ways to send it. The public senders compose their
 * text with shareText() and ask route() at every send, so the choice follows what the native share
 * reports at that moment. Exceptions from composing, routing or sending end inside the public
 * senders, and callers get no sign of failure.
 */
#include "common/MyTweet.h"

#include "common/WebAddress.h"
#include "device/Capabilities.h"
#include "display/MovieClip.h"
#include "net/UrlEncoding.h"
#include "common/GameSettings.h"
#include "system/AdServerSettings.h"
#include "tweetiOS/TweetANEiOS.h"

namespace {

bool onIOS() { return rt::Capabilities::manufacturer().find("iOS") != std::string::npos; }
bool onWindows() { return rt::Capabilities::os().find("Windows") != std::string::npos; }

}  // namespace

MyTweet::MyTweet(const std::string& domain, const std::string& appName, const std::string& prefix)
    : domain(domain), appName(appName), appPrefix("qx-" + prefix), tweetANEiOS(rt::make<TweetANEiOS>()) {}

MyTweet::~MyTweet() = default;

std::string MyTweet::get_ad_id() {
    if (onWindows()) return WINDOWS_AD_ID;
    if (!onIOS()) return "";
    return tweetANEiOS->get_adid();
}

// The link line is the service address, a slash and the prefixed app path, so the constructor's
// "qx-" must not be added again here.
std::string MyTweet::shareText(const std::string& message) const {
    return appName + "\n" + message + "\n" + "アプリ→" + AdServerSettings::serviceAddress(domain) + "/" + appPrefix;
}

// The text holds line feeds and Japanese characters, so it has to be escaped before it can stand
// in a query.
std::string MyTweet::shareUrl(const std::string& text) const {
    return AdServerSettings::serviceAddress(domain) + SHARE_PATH + "?in_msg=" + rt::escapeMultiByte(text);
}

// The native share is asked first; the platform matters only when it is not supported. iOS without
// it therefore gets the web page.
MyTweet::Route MyTweet::route() {
    if (tweetANEiOS->isSupported()) return Route::Native;
    if (!onIOS() && !onWindows()) return Route::None;
    return Route::Web;
}

void MyTweet::sendWithImage(const std::string& text, const std::shared_ptr<rt::BitmapData>& image) {
    switch (route()) {
        case Route::Native:
            tweetANEiOS->tweet_img(text, image);
            break;
        case Route::Web:
            // The web page receives the text alone; the picture is not sent on this route.
            WebAddress::open(shareUrl(text));
            break;
        case Route::None:
            GameSettings::debug("MyTweet: no share on this platform");
            break;
    }
}

void MyTweet::_send_for_image(const std::string& message, const std::shared_ptr<rt::BitmapData>& image) {
    try {
        sendWithImage(shareText(message), image);
    } catch (...) {
        // a share that fails is simply not made; the player is told nothing
    }
}

void MyTweet::_send_for_image_movie(const std::string& message, const std::shared_ptr<rt::BitmapData>& image,
                                    const std::string& movieUrl) {
    try {
        // The movie address is part of the text here, after a blank line, so both routes carry it.
        sendWithImage(shareText(message) + "\n\n" + movieUrl, image);
    } catch (...) {
    }
}

void MyTweet::_send_for_movie(const std::string& message, const std::string& movieUrl) {
    try {
        std::string text = shareText(message) + "\n\n";
        switch (route()) {
            case Route::Native:
                // The native call takes the movie address as its own argument, so the text ends
                // with the two line feeds; the web route has to append the address itself.
                tweetANEiOS->tweet_url(text, movieUrl);
                break;
            case Route::Web:
                WebAddress::open(shareUrl(text + movieUrl));
                break;
            case Route::None:
                GameSettings::debug("MyTweet: no share on this platform");
                break;
        }
    } catch (...) {
    }
}
