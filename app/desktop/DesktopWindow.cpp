/*
 * Runs the game inside an SDL window. The loop in run drains SDL events into the player and the
 * application, ticks the player when the next tick is due, and then presents: the stage is
 * rendered into frame_, a placeholder may be painted over it, and the touched rectangles are
 * converted into the window surface. Mouse positions go back through view_, which each present
 * sets, and windowStale_ carries the need for a full copy from an event to the next present. SDL
 * video must be up before construction and stay up until after destruction.
 */
#include "app/desktop/DesktopWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>

#include "device/NativeApplication.h"
#include "device/sides/AdNetworkSide.h"
#include "render/ArtPainter.h"
#include "render/Png.h"
#include "storage/File.h"

namespace app {

namespace {
// How long a closing window waits for the application to finish its exit steps.
constexpr double EXIT_GRACE_MS = 2000;
}

DesktopWindow::DesktopWindow(AppHost& host, int width, int height) : host_(host) {
    // The window system's own window pixels (the environment variable of that name still wins).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow("ピポラッカ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("the window cannot be opened: ") + SDL_GetError());
    // Asked for here only to fail early; present asks again each time, since a resize replaces the
    // surface.
    if (!SDL_GetWindowSurface(window_))
        throw std::runtime_error(std::string("the window cannot draw: ") + SDL_GetError());
    rt::AdNetworkSide::setPresenter([this](const std::string& label, double ms, std::function<void()> done) {
        showPlaceholder(label, ms, std::move(done));
    });
}

DesktopWindow::~DesktopWindow() {
    // The presenter holds this object's address, so it is taken away before the window goes.
    rt::AdNetworkSide::setPresenter(nullptr);
    if (window_) SDL_DestroyWindow(window_);
}

// Example: in a window 450 points wide with 900 output pixels, x = 100 becomes 100 * 900 / 450 =
// 200 before the inverse view is applied. Until the first present there is no frame, so the window
// size stands in for the output size and that factor is 1.
rt::Point DesktopWindow::toStage(int windowX, int windowY) const {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    int outW = frame_ ? frame_->width() : winW, outH = frame_ ? frame_->height() : winH;
    // Window points to output pixels (high-density screens), then through the inverse view.
    double px = double(windowX) * outW / std::max(1, winW), py = double(windowY) * outH / std::max(1, winH);
    return view_.inverted().apply({px, py});
}

void DesktopWindow::present() {
    // Valid until the window is resized; asking again then gives the new one.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // Only the drawing is skipped; run has already made the tick and still counts it.
    if (!surface) return;
    rt::Stage& stage = host_.player().stage();
    // show copies each rectangle to the same coordinates in the surface, so both must have the
    // same pixel size.
    if (!frame_ || frame_->width() != surface->w || frame_->height() != surface->h) {
        frame_ = std::make_unique<rt::BitmapData>(surface->w, surface->h, false);
        windowStale_ = true;
    }
    view_ = rt::Renderer::showAllView(stage.stageWidth(), stage.stageHeight(), surface->w, surface->h);
    std::vector<rt::Rectangle> changed = renderer_.renderChanges(stage, *frame_, view_);
    if (drawPlaceholder()) {
        renderer_.invalidate();  // the cover lies over the frame now
        // The cover reaches every pixel, which the rectangles from renderChanges do not tell, so
        // the whole frame has to be copied.
        windowStale_ = true;
    }
    if (windowStale_) changed = {frame_->rect()};
    windowStale_ = false;
    if (!changed.empty()) show(surface, changed);
}

// Rectangles must lie inside the frame, because nothing is clipped here. Frame pixels are 4 bytes
// each while the window's format may differ, so the two offsets use their own row length and pixel
// size, and SDL converts between them.
void DesktopWindow::show(SDL_Surface* surface, const std::vector<rt::Rectangle>& rects) {
    const auto& frame = static_cast<const rt::BitmapData&>(*frame_);
    const auto* pixels = reinterpret_cast<const unsigned char*>(frame.data());
    std::vector<SDL_Rect> areas;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (const rt::Rectangle& r : rects) {
        SDL_Rect a{int(r.x), int(r.y), int(r.width), int(r.height)};
        // With a frame 450 pixels wide and a stride of 1800, a rectangle at x = 10, y = 2 starts
        // at byte 2 * 1800 + 10 * 4 = 3640.
        const unsigned char* from = pixels + std::ptrdiff_t(a.y) * frame.stride() + a.x * 4;
        unsigned char* to = static_cast<unsigned char*>(surface->pixels) + std::ptrdiff_t(a.y) * surface->pitch +
                            a.x * surface->format->BytesPerPixel;
        SDL_ConvertPixels(a.w, a.h, SDL_PIXELFORMAT_ARGB8888, from, frame.stride(), surface->format->format, to,
                          surface->pitch);
        areas.push_back(a);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size()));
}

// Draws nothing itself: present paints the cover from the next frame on. Asked for at 5000 with ms
// = 3000, it ends in the first present at or after 8000, and done is called from there.
void DesktopWindow::showPlaceholder(const std::string& label, double ms, std::function<void()> done) {
    placeholderLabel_ = label;
    placeholderUntil_ = host_.player().clock().nowMs() + ms;
    placeholderDone_ = std::move(done);
}

bool DesktopWindow::drawPlaceholder() {
    if (placeholderUntil_ < 0) return false;
    if (host_.player().clock().nowMs() >= placeholderUntil_) {
        // The state is cleared and the callback moved out before the call, so done may itself ask
        // for another placeholder without having its settings wiped afterwards.
        placeholderUntil_ = -1;
        auto done = std::move(placeholderDone_);
        if (done) done();
        return false;
    }
    // Cairo paints straight into the frame's own memory, so frame_ must not be replaced while this
    // surface exists.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(frame_->data()), CAIRO_FORMAT_ARGB32, frame_->width(), frame_->height(),
        frame_->stride());
    cairo_t* cr = cairo_create(surface);
    rt::ArtItem cover;
    cover.w = frame_->width();
    cover.h = frame_->height();
    cover.fill = {20, 20, 30, 235};
    rt::paintArtItem(cr, cover, rt::ColorTransform{});
    rt::ArtItem text;
    text.shape = rt::ArtShape::Text;
    text.text = placeholderLabel_.empty() ? "動画広告（見本）" : placeholderLabel_;
    // The text grows with the window: 900 pixels wide gives 50, and below 288 the minimum of 16
    // holds.
    text.size = std::max(16.0, frame_->width() / 18.0);
    text.color = {255, 255, 255, 255};
    text.align = rt::TextAlign::Center;
    text.w = frame_->width();
    text.y = frame_->height() / 2.0 - text.size;
    rt::paintArtItem(cr, text, rt::ColorTransform{});
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return true;
}

// Renders the stage afresh at its own size, so neither the window's scaling nor the placeholder,
// which exists only in frame_, appears in the picture.
void DesktopWindow::screenshot() {
    rt::Stage& stage = host_.player().stage();
    rt::BitmapData shot(stage.stageWidth(), stage.stageHeight(), false);
    // A renderer of its own, as the runner's shots: the window's keeps what suits the window.
    rt::Renderer().renderStage(stage, shot, rt::Matrix{});
    std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", std::localtime(&now));
    rt::File folder = rt::File::applicationStorageDirectory();
    folder.createDirectory();
    std::string path = (std::filesystem::path(folder.nativePath()) / name).string();
    if (rt::writePng(shot, path)) std::cout << "screenshot: " << path << "\n";
    else std::cerr << "piporakka: the screenshot cannot be written to " << path << "\n";
}

void DesktopWindow::handle(const SDL_Event& e, bool& closing) {
    rt::Player& player = host_.player();
    auto& app = rt::NativeApplication::instance();
    switch (e.type) {
        case SDL_QUIT:
            // Posted once however often the user asks to close. The loop keeps ticking after that,
            // and run leaves when the application requests its exit or the grace time is over.
            if (!closing) app.postExiting();
            closing = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.postDeactivate();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.postActivate();
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE) player.pointerLeave();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                windowStale_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                rt::Point p = toStage(e.button.x, e.button.y);
                player.pointerDown(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                rt::Point p = toStage(e.button.x, e.button.y);
                player.pointerUp(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION: {
            rt::Point p = toStage(e.motion.x, e.motion.y);
            player.pointerMove(p.x, p.y);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F12) screenshot();
            break;
        default: break;
    }
}

void DesktopWindow::waitUntil(double ms) {
    // The null event leaves the input in the queue for run to poll. With 3.2 ms left this waits up
    // to 4, and the minimum of 1 keeps a zero or negative rest from becoming an immediate return
    // or an endless wait.
    double wait = ms - host_.player().clock().nowMs();
    // Whole milliseconds, rounded up: a tick a fraction late keeps its place in the schedule.
    SDL_WaitEventTimeout(nullptr, std::max(1, int(std::ceil(wait))));
}

int DesktopWindow::run(std::int64_t maxFrames) {
    rt::Player& player = host_.player();
    auto& app = rt::NativeApplication::instance();
    double nextTick = player.clock().nowMs();
    double closingSince = -1;
    bool closing = false;
    std::int64_t frames = 0;
    while (!app.exitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, closing);
        double now = player.clock().nowMs();
        if (closing && closingSince < 0) closingSince = now;
        // An application that never requests its exit cannot hold the window open.
        if (closing && now - closingSince > EXIT_GRACE_MS) break;
        double fps = player.stage().frameRate();
        if (fps <= 0) {
            // No frames while the rate is 0; platform events and timers still come.
            player.idle();
            // Keeps the schedule at the present, so no backlog of ticks is due when the rate rises
            // again.
            nextTick = now;
            SDL_Delay(10);
            continue;
        }
        // A tick due at 100 may start from 99.5 on, which saves a wait of under half a
        // millisecond.
        if (now + 0.5 < nextTick) {
            waitUntil(nextTick);
            // Back to the top, since input may have ended the wait early and is handled before the
            // tick.
            continue;
        }
        player.tick();
        present();
        ++frames;
        if (maxFrames >= 0 && frames >= maxFrames) break;
        // Counted from the planned time, not from now, so small delays do not lower the average
        // rate.
        nextTick += 1000.0 / fps;
        // At 40 fps, a tick due at 1000 but run at 1400 would put the next at 1025; 375 behind is
        // over the limit, so the schedule restarts at 1400. Smaller lags are made up by ticks
        // without waiting.
        if (now - nextTick > 250) nextTick = now;  // far behind (a stall): do not race to catch up
    }
    return app.exitCode();
}

}  // namespace app
