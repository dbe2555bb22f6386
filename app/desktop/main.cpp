// piporakka: the game in a desktop window.
#include <SDL.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "app/common/AppHost.h"
#include "app/common/CommandLine.h"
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

int usageError(const std::string& msg) {
    std::cerr << "piporakka: " << msg << "\n(see piporakka --help)\n";
    // Bad usage gives 2, which keeps it apart from the 1 of a failed start or run.
    return 2;
}

// "WxH", each side from 100 to 10000 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: "450x788" gives 450 and 788.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        // The option name stays empty because the error's text is dropped below; main prints its
        // own message for a false result.
        width = int(app::CommandLine::wholeNumber("", text.substr(0, x), 10000));
        height = int(app::CommandLine::wholeNumber("", text.substr(x + 1), 10000));
    } catch (const app::UsageError&) {
        return false;
    }
    // The upper limit went to wholeNumber above, so only the lower one is left to check.
    return width >= 100 && height >= 100;
}

}  // namespace

// Options are read before SDL starts, so help and usage errors need no display.
int main(int argc, char** argv) {
    app::AppOptions options;
    // The window paces its ticks by waiting in real time, so the player's clock has to advance by
    // itself.
    options.virtualClock = false;
    int width = 450, height = 788;
    // Negative means no limit in DesktopWindow::run.
    long long maxFrames = -1;
    try {
        app::CommandLine args(argc, argv);
        while (!args.done()) {
            std::string a = args.next();
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--data") {
                options.dataDir = app::CommandLine::folder(a, args.value(a));
            } else if (a == "--profile") {
                options.profile = app::CommandLine::profile(a, args.value(a));
            } else if (a == "--size") {
                if (!parseSize(args.value(a), width, height)) return usageError("--size wants WxH from 100x100 to 10000x10000, e.g. 450x788");
            } else if (a == "--frames") {
                maxFrames = app::CommandLine::wholeNumber(a, args.value(a), INT64_MAX);
            } else {
                return usageError("unknown option " + a);
            }
        }
    } catch (const app::UsageError& e) {
        return usageError(e.what());
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::cerr << "piporakka: no display here (" << SDL_GetError() << "); ./play runs the headless demo instead\n";
        return 1;
    }
    // Stays 0 unless the application's own exit code or an exception replaces it.
    int code = 0;
    try {
        // This block also bounds lifetimes: the window goes first, as it refers to the host, then
        // the host, and both are gone before SDL_Quit.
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
