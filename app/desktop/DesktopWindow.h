#pragma once
// The game in an SDL2 window: the 640 × 1120 stage scaled to fit with its aspect kept, the
// mouse as the single touch pointer, ticks paced at the stage's frame rate on the real clock,
// focus changes as deactivate and activate, closing as exiting, F12 for a screenshot.
//
// A window left open costs little: each tick draws only what changed and hands only those
// rectangles to the window system, straight into the window's own pixels (no GPU texture, which
// on a machine without a GPU costs a software rasteriser a full frame a tick).
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "app/common/AppHost.h"
#include "display/BitmapData.h"
#include "render/Renderer.h"

namespace app {

class DesktopWindow {
public:
    DesktopWindow(AppHost& host, int width, int height);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Runs until the application exits; `maxFrames` >= 0 ends the run after that many ticks.
    int run(std::int64_t maxFrames);

private:
    void handle(const SDL_Event& e, bool& closing);
    rt::Point toStage(int windowX, int windowY) const;
    void present();
    // Copies rectangles of the frame into the window's pixels and shows them.
    void show(SDL_Surface* surface, const std::vector<rt::Rectangle>& rects);
    // Waits for input or the next tick, whichever comes first.
    void waitUntil(double ms);
    void screenshot();
    // The stand-in ad network's full-window placeholder for a rewarded video.
    void showPlaceholder(const std::string& label, double ms, std::function<void()> done);
    // Draws the placeholder over the frame while it shows; false when it does not.
    bool drawPlaceholder();

    AppHost& host_;
    SDL_Window* window_ = nullptr;
    // The window's pixels no longer show the frame (resized, uncovered): show all of it.
    bool windowStale_ = true;
    std::unique_ptr<rt::BitmapData> frame_;
    rt::Renderer renderer_;
    rt::Matrix view_;
    std::string placeholderLabel_;
    double placeholderUntil_ = -1;
    std::function<void()> placeholderDone_;
};

}  // namespace app
