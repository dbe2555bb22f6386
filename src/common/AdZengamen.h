#pragma once
// The web-view part of the own full-screen ad: builds the ad page address, loads it with a
// fresh "xram" at each start, tells the ad clip whether the page is good, and parks its view
// by detaching it from the stage.
#include <string>

#include "common/AdWebPage.h"

class Main;
class Zengamen;

class AdZengamen : public AdWebPage {
public:
    static constexpr const char* PATH = "/app_cm/300x250_disp_ver2.php";
    static constexpr int PARK_Y = -1000;

    // `domain` is the service host.
    AdZengamen(Zengamen& oya2, Main& oya, rt::Stage& stage, const std::string& domain, int appID,
               const std::string& vNo, int displaynHeight, int displayWidth);

    // The visible display size in stage units: the wider side of a screen whose aspect differs
    // from the stage's grows; 640 × 1120 on Windows.
    static void displaySize(int& displayWidth, int& displaynHeight);
    // The integer after the last "/" of the application descriptor's namespace; 0 when unread.
    static int runtimeVersion();

    void _set(int x, int y);
    void _start();
    void _stop();
    void _chudan();

    const std::string& getAdUrl() const { return adUrl; }

protected:
    void show() override;
    void park() override;
    void pageReady() override;
    void pageFailed() override;
    void onComplete() override;

private:
    Main& oya;
    Zengamen& oya2;
};
