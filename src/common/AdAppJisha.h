#pragma once
// The web-view part of the own app wall: loads the wall page with a fresh "xram" at a start
// unless a good page is there already, and parks its view at y -2000. Its view can be
// disposed and made again.
#include <string>

#include "common/AdWebPage.h"

class Appjisha;
class Main;

class AdAppJisha : public AdWebPage {
public:
    static constexpr int PARK_Y = -2000;

    // `domain` is the service host; `adUrl` the whole page address.
    AdAppJisha(Appjisha& oya2, Main& oya, rt::Stage& stage, const std::string& domain, int appID,
               const std::string& vNo, int displayWidth, int displaynHeight, const std::string& adUrl);

    void _createWebView();
    void _deleteWebView();
    // The rectangle from the wall's _in area.
    void _set();
    void _start();
    void _stop();
    void _chudan();

protected:
    void show() override;
    void park() override;
    void pageReady() override;
    void pageFailed() override;

private:
    Main& oya;
    Appjisha& oya2;
};
