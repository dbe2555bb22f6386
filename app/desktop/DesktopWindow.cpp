#include "app/desktop/DesktopWindow.h"

#include <chrono>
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
    window_ = SDL_CreateWindow("ピポラッカ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("the window cannot be opened: ") + SDL_GetError());
    sdl_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdl_) throw std::runtime_error(std::string("the window cannot draw: ") + SDL_GetError());
    rt::AdNetworkSide::setPresenter([this](const std::string& label, double ms, std::function<void()> done) {
        showPlaceholder(label, ms, std::move(done));
    });
}

DesktopWindow::~DesktopWindow() {
    rt::AdNetworkSide::setPresenter(nullptr);
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

rt::Point DesktopWindow::toStage(int windowX, int windowY) const {
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    // Window points to output pixels (high-density screens), then through the inverse view.
    double px = double(windowX) * outW / std::max(1, winW), py = double(windowY) * outH / std::max(1, winH);
    return view_.inverted().apply({px, py});
}

void DesktopWindow::present() {
    int outW = 1, outH = 1;
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    rt::Stage& stage = host_.player().stage();
    if (!texture_ || outW != textureW_ || outH != textureH_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, outW, outH);
        textureW_ = outW;
        textureH_ = outH;
        frame_ = std::make_unique<rt::BitmapData>(outW, outH, false);
    }
    view_ = rt::Renderer::showAllView(stage.stageWidth(), stage.stageHeight(), outW, outH);
    renderer_.renderStage(stage, *frame_, view_);
    drawPlaceholder();
    SDL_UpdateTexture(texture_, nullptr, frame_->data(), frame_->stride());
    SDL_RenderClear(sdl_);
    SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
    SDL_RenderPresent(sdl_);
}

void DesktopWindow::showPlaceholder(const std::string& label, double ms, std::function<void()> done) {
    placeholderLabel_ = label;
    placeholderUntil_ = host_.player().clock().nowMs() + ms;
    placeholderDone_ = std::move(done);
}

void DesktopWindow::drawPlaceholder() {
    if (placeholderUntil_ < 0) return;
    if (host_.player().clock().nowMs() >= placeholderUntil_) {
        placeholderUntil_ = -1;
        auto done = std::move(placeholderDone_);
        if (done) done();
        return;
    }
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
    text.size = std::max(16.0, frame_->width() / 18.0);
    text.color = {255, 255, 255, 255};
    text.align = rt::TextAlign::Center;
    text.w = frame_->width();
    text.y = frame_->height() / 2.0 - text.size;
    rt::paintArtItem(cr, text, rt::ColorTransform{});
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void DesktopWindow::screenshot() {
    rt::Stage& stage = host_.player().stage();
    rt::BitmapData shot(stage.stageWidth(), stage.stageHeight(), false);
    renderer_.renderStage(stage, shot, rt::Matrix{});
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
            if (!closing) app.postExiting();
            closing = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.postDeactivate();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.postActivate();
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE) player.pointerLeave();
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
        if (closing && now - closingSince > EXIT_GRACE_MS) break;
        double fps = player.stage().frameRate();
        if (fps <= 0) {
            // No frames while the rate is 0; platform events and timers still come.
            player.idle();
            nextTick = now;
            SDL_Delay(10);
            continue;
        }
        if (now + 0.5 < nextTick) {
            SDL_Delay(1);
            continue;
        }
        player.tick();
        present();
        ++frames;
        if (maxFrames >= 0 && frames >= maxFrames) break;
        nextTick += 1000.0 / fps;
        if (now - nextTick > 250) nextTick = now;  // far behind (a stall): do not race to catch up
    }
    return app.exitCode();
}

}  // namespace app
