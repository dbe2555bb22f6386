#include "net/StageWebView.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "core/PlatformQueue.h"
#include "net/ErrorEvent.h"
#include "net/LocationChangeEvent.h"
#include "net/URLLoader.h"
#include "trace/Trace.h"

namespace rt {

namespace {

int g_nextId = 1;

// Whole coordinates are written without a fraction, so "rect":[-1000,-1000,640,100].
Json number(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15) return std::int64_t(d);
    return d;
}

std::string titleOf(const std::string& html) {
    auto lowerFind = [&](const std::string& tag, std::size_t from) {
        for (std::size_t i = from; i + tag.size() <= html.size(); ++i) {
            bool same = true;
            for (std::size_t k = 0; k < tag.size() && same; ++k) same = std::tolower((unsigned char)html[i + k]) == tag[k];
            if (same) return i;
        }
        return std::string::npos;
    };
    std::size_t open = lowerFind("<title>", 0);
    if (open == std::string::npos) return "";
    std::size_t close = lowerFind("</title>", open + 7);
    if (close == std::string::npos) return "";
    return html.substr(open + 7, close - open - 7);
}

// Only web pages load: a file:, javascript: or data: address could read the device or run
// code in the page's place.
bool isWebAddress(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower((unsigned char)c));
    return scheme == "http" || scheme == "https";
}

}  // namespace

StageWebView::StageWebView() : id_(g_nextId++) { trace("webview", {{"op", "create"}, {"id", id_}}); }

StageWebView::~StageWebView() = default;

void StageWebView::setStage(Stage* stage) {
    if (disposed_) return;
    stage_ = stage;
    trace("webview", {{"op", "stage"}, {"id", id_}, {"attached", stage != nullptr}});
}

void StageWebView::setViewPort(const Rectangle& r) {
    if (disposed_) return;
    viewPort_ = r;
    trace("webview", {{"op", "viewport"}, {"id", id_},
                      {"rect", Json::array({number(r.x), number(r.y), number(r.width), number(r.height)})}});
}

void StageWebView::loadURL(const std::string& url) {
    if (disposed_) return;
    trace("webview", {{"op", "loadURL"}, {"id", id_}, {"url", URLLoader::traceUrl(url)}});
    if (!isWebAddress(url)) return post(&StageWebView::deliverError, "not a web address: " + URLLoader::traceUrl(url));
    location_ = url;
    title_.clear();
    post(&StageWebView::deliverComplete, "");
}

void StageWebView::loadString(const std::string& text, const std::string& mimeType) {
    if (disposed_) return;
    trace("webview", {{"op", "loadString"}, {"id", id_}, {"mime", mimeType}, {"length", text.size()}});
    location_ = "about:blank";
    title_ = titleOf(text);
    post(&StageWebView::deliverComplete, "");
}

void StageWebView::stop() {
    if (disposed_) return;
    trace("webview", {{"op", "stop"}, {"id", id_}});
}

void StageWebView::dispose() {
    if (disposed_) return;
    trace("webview", {{"op", "dispose"}, {"id", id_}});
    disposed_ = true;
    stage_ = nullptr;
}

void StageWebView::simulatePageNavigation(const std::string& url) { post(&StageWebView::deliverNavigation, url); }

void StageWebView::simulateLoadError(const std::string& text) { post(&StageWebView::deliverError, text); }

void StageWebView::post(void (StageWebView::*deliver)(const std::string&), std::string arg) {
    if (weak_from_this().expired()) throw std::logic_error("a StageWebView must be held by a shared_ptr");
    std::weak_ptr<StageWebView> weak = std::static_pointer_cast<StageWebView>(shared_from_this());
    postPlatformEvent([weak, deliver, arg = std::move(arg)] {
        auto self = weak.lock();
        if (self && !self->disposed_) ((*self).*deliver)(arg);
    });
}

void StageWebView::deliverComplete(const std::string&) {
    Event done(Event::COMPLETE);
    dispatchEvent(done);
}

void StageWebView::deliverNavigation(const std::string& url) {
    LocationChangeEvent changing(LocationChangeEvent::LOCATION_CHANGING, url);
    bool allowed = dispatchEvent(changing);
    trace("webview", {{"op", "locationChanging"}, {"id", id_}, {"url", URLLoader::traceUrl(url)}, {"cancelled", !allowed}});
    if (!allowed || disposed_) return;
    location_ = url;
    LocationChangeEvent changed(LocationChangeEvent::LOCATION_CHANGE, url);
    dispatchEvent(changed);
    if (!disposed_) deliverComplete(url);
}

void StageWebView::deliverError(const std::string& text) {
    trace("webview", {{"op", "error"}, {"id", id_}, {"text", text}});
    ErrorEvent error(ErrorEvent::ERROR, text);
    dispatchEvent(error);
}

}  // namespace rt
