#pragma once
// The own interstitial as drawn in the editor: frame 1 the ordinary look, frame 2 the idle
// look, with the slot placeholder ad_dummy, the close button close_btn and the art ins2_2 and
// waku. Create it with rt::make so that its first frame puts it on the application clip.
#include <string>

#include "lib/BaseInterAdMC.h"

class InterAdMC : public BaseInterAdMC {
public:
    static constexpr const char* CLASS_NAME = "lib.InterAdMC";
    static constexpr int FRAME_NORMAL = 1;
    static constexpr int FRAME_HOUCHI = 2;

    InterAdMC(Main& main, AdManager& adManager, const std::string& url, int reload_sec, bool use_html,
              const std::string& url_html);

    // Shown: holds the ordinary look.
    bool _start() override;
    // Shown: holds the idle look.
    bool _start_houchi() override;
};
