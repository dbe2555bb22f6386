/*
 * Forwards sharing and identifier requests to a native extension and turns its loosely typed
 * answers into strings and booleans. The context is created once in the constructor and tested for
 * null before use. A std::exception from a call stays inside: queries fall back to false or an
 * empty string, while the tweet methods return the error text in place of the extension's answer.
 */
#include "tweetiOS/TweetANEiOS.h"

#include <exception>

#include "device/Capabilities.h"
#include "device/ExtensionContext.h"
#include "display/BitmapData.h"
#include "render/Png.h"

namespace {

constexpr const char* NO_EXTENSION = "the share extension is not available";

// An answer that is not a string becomes empty text.
std::string textOf(const rt::Value& v) { return v.isString() ? v.str() : std::string(); }

// Only a real boolean counts, so a numeric 1 gives false.
bool truthOf(const rt::Value& v) { return v.kind() == rt::ValueKind::Boolean && v.toBoolean(); }

}  // namespace

TweetANEiOS::TweetANEiOS() { _context = rt::ExtensionContext::createExtensionContext(EXTENSION_ID); }

TweetANEiOS::~TweetANEiOS() = default;

bool TweetANEiOS::onIOS() { return rt::Capabilities::manufacturer().find("iOS") != std::string::npos; }

bool TweetANEiOS::isSupported() {
    if (!onIOS() || !_context) return false;
    try {
        return truthOf(_context->call("isSupported"));
    } catch (const std::exception&) {
        return false;
    }
}

std::string TweetANEiOS::tweet_text(const std::string& text) {
    if (!_context) return NO_EXTENSION;
    try {
        return textOf(_context->call("tweetWithText", {text}));
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string TweetANEiOS::tweet_img(const std::string& text, const std::shared_ptr<rt::BitmapData>& picture) {
    if (!_context) return NO_EXTENSION;
    try {
        // A missing picture is passed on as null. Encoding sits inside the try, so its failure is
        // also returned as text.
        rt::Value png = picture ? rt::Value::makeBytes(rt::encodePng(*picture)) : rt::Value(nullptr);
        return textOf(_context->call("tweetWithTextImage", {text, png}));
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string TweetANEiOS::tweet_url(const std::string& text, const std::string& urlText) {
    if (!_context) return NO_EXTENSION;
    try {
        return textOf(_context->call("tweetWithTextURL", {text, urlText}));
    } catch (const std::exception& e) {
        return e.what();
    }
}

bool TweetANEiOS::isSupportedIDFA() {
    if (!onIOS() || !_context) return false;
    try {
        return truthOf(_context->call("isSupportedIDFA"));
    } catch (const std::exception&) {
        return false;
    }
}

std::string TweetANEiOS::get_adid() {
    // isSupportedIDFA also tests _context, which covers the dereference below.
    if (!onIOS() || !isSupportedIDFA()) return "";
    try {
        rt::Value id = _context->call("getUUID");
        return id.isNullish() ? "" : id.toString();
    } catch (const std::exception&) {
        return "";
    }
}
