#pragma once
// The web-ad slot factories of the ad manager: each builds the page address of one kind of
// slot, makes the slot with the reload interval and the size of that kind, places it and
// hands it back (the ad manager appends it to its slot list). Also builds the video-ad web
// tag that a slot can show instead of its page.
//
// Page addresses: <service>/ad/<prefix>/<prefix><suffix>?app_id&s_h&s_w&d_h&d_w, the kind's
// own keys, then v_no and airVer; every value is query-encoded.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Ad;
class AdManager;
class Main;

class AdSlotFactory {
public:
    // What the addresses are made of: the ad manager's construction values.
    struct Site {
        std::string domain;  // the service host
        int appID = 0;
        std::string appPrefix;
        std::string vNo;
        int airVer = 0;
        int reload_sec = 60;
    };
    using Keys = std::vector<std::pair<std::string, std::string>>;

    AdSlotFactory(Main& main, AdManager& adManager, Site site);

    // The footer strip at the bottom of the display (display width × 100).
    std::shared_ptr<Ad> addFotter();
    // The header strip at the top of the display.
    std::shared_ptr<Ad> addHeader();
    // width × int(500 × width / 600), given the tag first, parked off screen.
    std::shared_ptr<Ad> addRectangle(int width, const std::string& url_html);
    // all_width × icon_width, parked.
    std::shared_ptr<Ad> addInFeed(int all_width = 420, int icon_width = 100, const std::string& bgcolor = "FFFFFF",
                                  const std::string& textcolor = "000000");
    // width × int(90 × width / 150), parked.
    std::shared_ptr<Ad> addNativeWide(int width = 150, const std::string& bgcolor = "000000",
                                      const std::string& textcolor = "FFFFFF");
    // width × width, parked.
    std::shared_ptr<Ad> addIcon(int width = 100, const std::string& bgcolor = "000000");

    // The page address of a kind.
    std::string pageUrl(const std::string& suffix, const Keys& ownKeys) const;
    // The rectangle page (also the own interstitial's page); "_600_500.php" whatever the width.
    std::string rectangleUrl(int width = 600) const;

    // The video-ad network's tag settings.
    struct VideoAdSettings {
        std::string scriptAddress;  // scheme://host of the network's script host
        std::string sign;           // 32 lower-case hexadecimal digits
        std::string appid;          // decimal digits
    };
    // One line of HTML that loads the network's script and shows the unit in "banner_video".
    // Values are escaped for where they stand; an advertising id that is not a UUID is left
    // out (sent as "").
    static std::string videoAdHtml(const VideoAdSettings& settings, const std::string& unitId,
                                   const std::string& idfa);

private:
    std::shared_ptr<Ad> make(const std::string& url, int width, int height);

    Main& main;
    AdManager& adManager;
    Site site;
};
