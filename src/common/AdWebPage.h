#pragma once
// What the own ads' web views share: the page is loaded with a fresh "xram" each time, a
// completed page is good unless its title shows an error page, a navigation away from a
// good page leaves for the browser, and an error or a failed load marks the page bad until
// the application is active again. Where a shown or parked view goes, and whom the owner
// tells about a good or bad page, is the owner's.
#include <memory>
#include <string>

namespace rt {
class Event;
class Stage;
class StageWebView;
}  // namespace rt

class AdWebPage {
public:
    virtual ~AdWebPage();
    AdWebPage(const AdWebPage&) = delete;
    AdWebPage& operator=(const AdWebPage&) = delete;

    // Whether a navigation of a page from `adUrl` (loaded as `adUrlRam`) leaves for the browser;
    // pages of the partner host fragment always stay inside.
    static bool leavesForBrowser(const std::string& present, const std::string& next, const std::string& adUrl,
                                 const std::string& adUrlRam, int compFlg);
    // Error pages come back with titles like these; a page without a title is no ad either.
    static bool isErrorTitle(const std::string& title);

    // Back in the foreground: a page that went bad after its place was set loads afresh, and a
    // wanted, good page shows again.
    void _onActive();

    // 1 while the ad is wanted on screen.
    int StartFlg = 0;
    // 1 once a good page has completed.
    int compFlg = 0;

    const std::shared_ptr<rt::StageWebView>& webView() const { return webView_; }
    const std::string& getAdUrlRam() const { return adUrl_ram; }
    int getNgFlg() const { return ngFlg; }

protected:
    explicit AdWebPage(rt::Stage& stage);

    virtual void show() = 0;
    virtual void park() = 0;
    virtual void pageReady() = 0;
    virtual void pageFailed() = 0;
    virtual void onComplete();

    // A new view, listened to; `onStage` puts it on the stage at once.
    void makeView(bool onStage);
    // Off the stage, unheard and let go.
    void disposeView();
    // The view in the ad's rectangle, with its top at `y`.
    void placeView(int y);
    // False when the load failed at once: the page is then bad, reported and parked.
    bool loadFresh();
    void markBad();

    std::shared_ptr<rt::StageWebView> webView_;
    std::string adUrl;
    std::string adUrl_ram;
    int ngFlg = 99;
    int adX = 0, adY = 0, adW = 0, adH = 0;
    int setFlg = 0;
    rt::Stage& stage;

private:
    void onLocationChanging(rt::Event& event);
};
