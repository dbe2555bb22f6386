/*
 * Turns the ad manager's site values into page addresses and ready slots. An add method gets its
 * address from pageUrl, passes it to make with the slot's size, then places the slot as a footer
 * strip, as a header strip or parked. make needs a display stage, while the address methods work
 * without one. videoAdHtml stands apart: it is static and builds its text from its arguments
 * alone, using escapeHtml and jsString for the two contexts its values stand in.
 */
#include "system/AdSlotFactory.h"

#include <cctype>
#include <stdexcept>

#include "app/Main.h"
#include "display/Stage.h"
#include "net/URLVariables.h"
#include "net/UrlEncoding.h"
#include "player/Player.h"
#include "system/Ad.h"
#include "system/AdServerSettings.h"

namespace {

// The application's own stage comes first, then the running player's. With neither there is no
// reference to return, so the call throws.
rt::Stage& displayStage(Main& main) {
    if (rt::Stage* s = main.stage()) return *s;
    if (rt::Player* player = rt::Player::current()) return player->stage();
    throw std::logic_error("web-ad slots need a display stage");
}

// For a value inside an HTML attribute (either quote) or text.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Each input character is looked at once, so an ampersand written here is not escaped
        // again: a&b gives a&amp;b.
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// A JavaScript string literal that cannot end its script element or its string.
std::string jsString(const std::string& text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : text) {
        // A plain char may be negative for bytes from 0x80 up, which would then count as below
        // 0x20 and index HEX wrongly.
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == '\'' || c == 0x7f) {
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// 8-4-4-4-12 hexadecimal digits, as the device gives its advertising id.
bool isUuid(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

}  // namespace

AdSlotFactory::AdSlotFactory(Main& main, AdManager& adManager, Site site)
    : main(main), adManager(adManager), site(std::move(site)) {}

std::string AdSlotFactory::pageUrl(const std::string& suffix, const Keys& ownKeys) const {
    // The encoded prefix is used twice, as the directory and as the start of the page name: prefix
    // app with suffix _icon.php gives /ad/app/app_icon.php.
    std::string prefix = rt::encodeQueryComponent(site.appPrefix);
    rt::URLVariables query;
    query.set("app_id", site.appID);
    query.set("s_h", Main::stageHeight);
    query.set("s_w", Main::stageWidth);
    query.set("d_h", main.displaynHeight);
    query.set("d_w", main.displayWidth);
    for (const auto& [name, value] : ownKeys) query.set(name, value);
    query.set("v_no", site.vNo);
    query.set("airVer", site.airVer);
    return AdServerSettings::serviceAddress(site.domain) + "/ad/" + prefix + "/" + prefix +
           rt::encodeQueryComponent(suffix) + "?" + query.toString();
}

std::string AdSlotFactory::rectangleUrl(int width) const {
    return pageUrl("_600_500.php", {{"width", std::to_string(width)}});
}

std::shared_ptr<Ad> AdSlotFactory::make(const std::string& url, int width, int height) {
    return std::make_shared<Ad>(main, displayStage(main), adManager, url, site.reload_sec, width, height);
}

std::shared_ptr<Ad> AdSlotFactory::addFotter() {
    auto ad = make(pageUrl("_fotter.php", {}), main.displayWidth, 100);
    ad->_setOnlyDisplayFotter();
    return ad;
}

std::shared_ptr<Ad> AdSlotFactory::addHeader() {
    auto ad = make(pageUrl("_header.php", {}), main.displayWidth, 100);
    ad->_setOnlyDisplayHeader();
    return ad;
}

std::shared_ptr<Ad> AdSlotFactory::addRectangle(int width, const std::string& url_html) {
    // Keeps the 600 by 500 shape, cut toward zero: width 320 gives 266.67 and so 266.
    int height = int(500.0 * width / 600);
    auto ad = make(rectangleUrl(width), width, height);
    ad->setHtml(url_html);
    ad->_set_position_old(-1000, -1000, width, height);
    return ad;
}

std::shared_ptr<Ad> AdSlotFactory::addInFeed(int all_width, int icon_width, const std::string& bgcolor,
                                             const std::string& textcolor) {
    auto ad = make(pageUrl("_feed.php", {{"icon_width", std::to_string(icon_width)},
                                         {"all_width", std::to_string(all_width)},
                                         {"bgcolor", bgcolor},
                                         {"textcolor", textcolor}}),
                   all_width, icon_width);
    ad->_set_position_old(-1000, -1000, all_width, icon_width);
    return ad;
}

std::shared_ptr<Ad> AdSlotFactory::addNativeWide(int width, const std::string& bgcolor, const std::string& textcolor) {
    // Keeps the 150 by 90 shape, cut toward zero: width 128 gives 76.8 and so 76.
    int height = int(90.0 * width / 150);
    auto ad = make(pageUrl("_300_180.php",
                           {{"width", std::to_string(width)}, {"bgcolor", bgcolor}, {"textcolor", textcolor}}),
                   width, height);
    ad->_set_position_old(-1000, -1000, width, height);
    return ad;
}

std::shared_ptr<Ad> AdSlotFactory::addIcon(int width, const std::string& bgcolor) {
    auto ad = make(pageUrl("_icon.php", {{"width", std::to_string(width)}, {"bgcolor", bgcolor}, {"icon_no", "1"}}),
                   width, width);
    ad->_set_position_old(-1000, -1000, width, width);
    return ad;
}

std::string AdSlotFactory::videoAdHtml(const VideoAdSettings& settings, const std::string& unitId,
                                       const std::string& idfa) {
    std::string source = settings.scriptAddress + "/bin/vijs.js";
    std::string id = isUuid(idfa) ? idfa : "";
    // The settings stand in attributes and go through escapeHtml, which covers both kinds of quote
    // used here. The unit and the id stand inside the script and go through jsString, which adds
    // their quotes itself. The setAD call waits for window.onload, by which time the external
    // script has been loaded, and its placeholderid must match the id of the div.
    return "<html><head><script type=\"text/javascript\" src=\"" + escapeHtml(source) +
           "\" onload=\"Vijs.init(this);\" sign='" + escapeHtml(settings.sign) + "' appid='" +
           escapeHtml(settings.appid) +
           "'></script></head><body><div id=\"banner_video\"></div><script type=\"text/javascript\">"
           "window.onload=function(){var ad=Vijs.setAD({\"unitid\":" +
           jsString(unitId) + ",\"idfa\":" + jsString(id) +
           ",\"view\":286,\"placeholderid\":\"banner_video\",\"loadedCallback\":function(){ad.show();}});};"
           "</script></body></html>";
}
