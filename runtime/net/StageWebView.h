#pragma once
// The embedded web view, as a stand-in: it keeps every setting a real one has (stage,
// viewport, location, title) and sends the same events, but shows nothing and fetches
// nothing. Every call goes to the trace ("webview", with an "id" per view), which is what
// the tests and the runner look at. Pages never navigate on their own here, so the runner
// and the tests steer that with simulatePageNavigation and simulateLoadError.
//
// Hold it in a shared_ptr: its events are posted for the next frame and need a weak handle.
#include <string>

#include "core/Geometry.h"
#include "events/EventDispatcher.h"

namespace rt {

class Stage;

class StageWebView : public EventDispatcher {
public:
    StageWebView();
    ~StageWebView() override;

    static bool isSupported() { return true; }

    // Attaches to the stage (null detaches). The view keeps the pointer only to report it.
    void setStage(Stage* stage);
    Stage* stage() const { return stage_; }
    void setViewPort(const Rectangle& rect);
    const Rectangle& viewPort() const { return viewPort_; }

    // "Loads" the page: the location changes at once, "complete" comes in the next frame.
    // Only http and https pages load; any other address keeps the location and gets an
    // "error" event in the next frame, as a page that fails to load does.
    void loadURL(const std::string& url);
    // Shows a text of the given type; the location becomes about:blank and the title is the
    // text's <title>, if any.
    void loadString(const std::string& text, const std::string& mimeType = "text/html");
    void stop();
    const std::string& title() const { return title_; }
    const std::string& location() const { return location_; }

    // Detaches and ends the view; later calls do nothing and pending events are dropped.
    void dispose();
    bool disposed() const { return disposed_; }

    // What a page of a real view could do, delivered between frames: ask to go to `url`
    // (cancellable locationChanging; when allowed, locationChange and complete follow), or
    // fail to load.
    void simulatePageNavigation(const std::string& url);
    void simulateLoadError(const std::string& text);

    int id() const { return id_; }
    std::string traceClassName() const override { return "StageWebView"; }

private:
    void post(void (StageWebView::*deliver)(const std::string&), std::string arg);
    void deliverComplete(const std::string&);
    void deliverNavigation(const std::string& url);
    void deliverError(const std::string& text);

    int id_;
    Stage* stage_ = nullptr;
    Rectangle viewPort_;
    std::string location_, title_;
    bool disposed_ = false;
};

}  // namespace rt
