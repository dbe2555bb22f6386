#pragma once
// The web-view part of the own full-screen ad: builds the ad page address, loads it with a
// fresh "xram" at each start, tells the ad clip whether the page is good, and parks its view
// by detaching it from the stage.
#include <memory>
#include <string>

namespace rt {
class Event;
class Stage;
class StageWebView;
}  // namespace rt
class Main;
class Zengamen;

class AdZengamen {
public:
    static constexpr const char* PATH = "/app_cm/300x250_disp_ver2.php";
    static constexpr int PARK_Y = -1000;

    // `domain` is the service host.
    AdZengamen(Zengamen& oya2, Main& oya, rt::Stage& stage, const std::string& domain, int appID,
               const std::string& vNo, int displaynHeight, int displayWidth);
    ~AdZengamen();
    AdZengamen(const AdZengamen&) = delete;
    AdZengamen& operator=(const AdZengamen&) = delete;

    // The visible display size in stage units: the wider side of a screen whose aspect differs
    // from the stage's grows; 640 × 1120 on Windows.
    static void displaySize(int& displayWidth, int& displaynHeight);
    // The integer after the last "/" of the application descriptor's namespace; 0 when unread.
    static int runtimeVersion();
    // Whether a navigation of a page from `adUrl` (loaded as `adUrlRam`) leaves for the browser;
    // pages of the partner host fragment always stay inside.
    static bool leavesForBrowser(const std::string& present, const std::string& next, const std::string& adUrl,
                                 const std::string& adUrlRam, int compFlg);
    // Error pages come back with titles like these; a page without a title is no ad either.
    static bool isErrorTitle(const std::string& title);

    void _set(int x, int y);
    void _start();
    void _stop();
    void _chudan();
    void _onActive();

    // 1 while the ad is wanted on screen.
    int StartFlg = 0;
    // 1 once a good page has completed.
    int compFlg = 0;

    const std::shared_ptr<rt::StageWebView>& webView() const { return webView_; }
    const std::string& getAdUrl() const { return adUrl; }
    const std::string& getAdUrlRam() const { return adUrl_ram; }
    int getNgFlg() const { return ngFlg; }

private:
    void show();
    void park();
    bool loadFresh();
    void onComplete();
    void onLocationChanging(rt::Event& event);
    void onError();

    std::shared_ptr<rt::StageWebView> webView_;
    std::string adUrl;
    std::string adUrl_ram;
    int ngFlg = 99;
    int adX = 0, adY = 0, adW = 0, adH = 0;
    rt::Stage& stage;
    Main& oya;
    int setFlg = 0;
    Zengamen& oya2;
};
