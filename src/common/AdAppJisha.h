#pragma once
// The web-view part of the own app wall: loads the wall page with a fresh "xram" at a start
// unless a good page is there already, and parks its view at y -2000. Its view can be
// disposed and made again.
#include <memory>
#include <string>

namespace rt {
class Event;
class Stage;
class StageWebView;
}  // namespace rt
class Appjisha;
class Main;

class AdAppJisha {
public:
    static constexpr int PARK_Y = -2000;

    // `domain` is the service host; `adUrl` the whole page address.
    AdAppJisha(Appjisha& oya2, Main& oya, rt::Stage& stage, const std::string& domain, int appID,
               const std::string& vNo, int displayWidth, int displaynHeight, const std::string& adUrl);
    ~AdAppJisha();
    AdAppJisha(const AdAppJisha&) = delete;
    AdAppJisha& operator=(const AdAppJisha&) = delete;

    void _createWebView();
    void _deleteWebView();
    // The rectangle from the wall's _in area.
    void _set();
    void _start();
    void _stop();
    void _chudan();
    void _onActive();

    int StartFlg = 0;
    int compFlg = 0;

    const std::shared_ptr<rt::StageWebView>& webView() const { return webView_; }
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
    Appjisha& oya2;
};
