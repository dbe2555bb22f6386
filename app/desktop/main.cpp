// piporakka: the game in a desktop window.
#include <SDL.h>

#include <iostream>
#include <string>

#include "app/common/AppHost.h"
#include "app/desktop/DesktopWindow.h"
#include "media/SoundMixer.h"
#include "net/NavigateToURL.h"

namespace {

const char* kUsage = R"(usage: piporakka [options]

Plays the game in a window (the 640 x 1120 stage scaled to fit; the mouse is the finger).
F12 writes a screenshot into the save folder.

options:
  --data DIR        the app-storage folder (save files)
  --profile NAME    device profile: windows (default), ios, android
  --size WxH        the window's size (default 450x788)
  --frames N        quit after N frames (for checks)
  --help            this text
)";

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    options.virtualClock = false;
    int width = 450, height = 788;
    long long maxFrames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "piporakka: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--data") {
            options.dataDir = value();
        } else if (a == "--profile") {
            options.profile = value();
        } else if (a == "--size") {
            std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2 || width < 100 || height < 100) {
                std::cerr << "piporakka: --size wants WxH, e.g. 450x788\n";
                return 2;
            }
        } else if (a == "--frames") {
            maxFrames = std::stoll(value());
        } else {
            std::cerr << "piporakka: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::cerr << "piporakka: no display here (" << SDL_GetError() << "); ./play runs the headless demo instead\n";
        return 1;
    }
    int code = 0;
    try {
        app::AppHost host(options);
        rt::SoundMixer::useSdlOutput();
        rt::setOpenUrlsExternally(true);
        host.start();
        app::DesktopWindow window(host, width, height);
        code = window.run(maxFrames);
    } catch (const std::exception& e) {
        std::cerr << "piporakka: " << e.what() << "\n";
        code = 1;
    }
    SDL_Quit();
    return code;
}
