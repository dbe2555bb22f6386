#pragma once
// The maker's own app wall: a page listing the maker's apps, in an area sized to the display
// under a title and with a close button. Children: _in (the page's area), close_btn, haikei,
// moji (the title) and loading. It puts itself on its owner when first entered (create it
// with rt::make) and stays there, off screen, for the run.
//
// In this build nothing that players can reach starts it.
#include <functional>
#include <memory>
#include <string>

#include "display/MovieClip.h"

namespace rt {
class BitmapData;
class Event;
class Stage;
}  // namespace rt
class AdAppJisha;
class Main;

class Appjisha : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "Appjisha";
    static constexpr int STAT_NONE = 0;
    static constexpr int STAT_LOADED = 2;
    static constexpr int STAT_FAILED = 9;
    static constexpr double OFF_SCREEN = -3000;
    static constexpr int DISPLAY_HEIGHT_MAX = 1280;

    // What the wall tells its owner when it closes. Until the owner sets its own, the call
    // does what the application object's call-back does: resume the listed web-ad slots.
    struct OwnerCalls {
        std::function<void(int)> call_appJisha_stop;
    };

    // `domain` is the service host; `kind` is not read. The pictures go into haikei,
    // close_btn and moji.
    Appjisha(Main& oya, rt::Stage& stage, const std::string& domain, int appID, const std::string& vNo, int kind,
             std::shared_ptr<rt::BitmapData> background, std::shared_ptr<rt::BitmapData> closeButton,
             std::shared_ptr<rt::BitmapData> title);
    ~Appjisha() override;

    void _start();
    void _complete();
    void _error();
    // Closes the wall (close button or the ad manager).
    void call_stop(int code);
    void _close_btn(rt::Event& press);
    void _chudan();
    void _onActive();
    void _remove();

    std::shared_ptr<AdAppJisha> adZengamen;
    OwnerCalls ownerCalls;

    int getStat() const { return stat; }
    int getDisplayWidth() const { return displayWidth; }
    int getDisplayHeight() const { return displaynHeight; }
    const std::string& getAdUrl() const { return adUrl; }

private:
    rt::MovieClip& child(const char* name) const;
    void fitLayout();
    void attachToOwner();

    Main& oya;
    int stat = STAT_NONE;
    int displayWidth = 640;
    int displaynHeight = 1120;
    std::string adUrl;
    bool attached_ = false;
};
