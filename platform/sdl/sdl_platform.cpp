// The SDL platform: the window or off-screen surface, its renderer and
// draw backend, the event pump, sound and the system's web browser.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/runtime.h"
#include "platform/null/recording_services.h"
#include "platform/sdl/layout_keys.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sound_mixer.h"
#include "platform/sdl/x11_watch.h"

namespace plat {

namespace {

class sdl_services : public recording_services {
public:
    bool open_url(const std::string& address) override {
        if (!is_web_address(address)) return false;
        // A desktop has no store app: its store page is the store's web page.
        static const std::string market = "market://details?id=";
        const std::string opened = address.rfind(market, 0) == 0
                                       ? "https://play.google.com/store/apps/details?id=" + address.substr(market.size())
                                       : address;
        if (SDL_OpenURL(opened.c_str()) != 0) return false;
        urls.push_back(address);
        return true;
    }
};

}  // namespace

struct sdl_platform::impl {
    bool video = false;  // the video subsystem is ours to quit
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl_draw> draw;
    std::unique_ptr<sound_mixer> sound;
    sdl_services services;
    int out_w = 0, out_h = 0;
    // The game is in front of the player only with all three.
    bool has_focus = true, showing = true, foreground = true;
    layout_keys layout;
    bool layout_news = false;  // a key's label told since the last frame
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    void measure() {
        if (!renderer) return;
        SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
        draw->set_output_size(out_w, out_h);
        // Advertisement slots are placed in the window's points, not its pixels.
        int ww = out_w, wh = out_h;
        if (window) SDL_GetWindowSize(window, &ww, &wh);
        services.display_w = ww;
    }

    ~impl() {
        sound.reset();
        draw.reset();
        if (window && !x11::window_alive()) {
            // Destroyed by the desktop: SDL would hide it first and wait
            // forever (XIfEvent) for an unmap that never comes, having read
            // the attributes of a window that is gone. Nothing of it is left
            // to free on the display, and the process is ending.
            x11::unwatch();
            return;
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        // SDL's video shutdown puts back the handlers it found at start-up:
        // errors about a window destroyed from outside must come in before.
        x11::sync();
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        x11::unwatch();
    }
};

sdl_platform::sdl_platform() : p_(std::make_unique<impl>()) {}
sdl_platform::~sdl_platform() = default;

std::string sdl_platform::open_window(const std::string& title) {
    if (p_->window || p_->surface) return "the platform is already open";
    // Touches must stay touches: no mouse clicks made of them, nor touches of clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
#if !defined(__ANDROID__) && !defined(__APPLE__) && !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(driver && *driver))
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
#ifdef __GLIBC__
    // A window's images are decoded a screen at a time and freed once made
    // into textures: their pixels (up to a few megabytes each) go back to
    // the system when freed. glibc would otherwise raise its threshold for
    // that to the size of the first one freed, and keep every later one in
    // its heaps (some twenty megabytes more at the peak).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
    p_->video = true;
#if !defined(__ANDROID__) && !defined(__APPLE__) && !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    // When every real driver fails SDL settles for one that shows nothing: the
    // game would run in a window no one can see.
    const char* used = SDL_GetCurrentVideoDriver();
    if (!(driver && *driver) && used && (std::strcmp(used, "offscreen") == 0 || std::strcmp(used, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        p_->video = false;
        const char* d = std::getenv("DISPLAY");
        return std::string("no display: cannot open ") + (d ? std::string("DISPLAY ") + d : "the Wayland display");
    }
#endif

    // 9:16 at nine tenths of the usable desktop height, narrower if the desktop is.
    int w = 450, h = 800;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        h = int(usable.h * 0.9);
        w = h * 9 / 16;
        if (w > usable.w * 0.9) {
            w = int(usable.w * 0.9);
            h = w * 16 / 9;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    flags |= SDL_WINDOW_FULLSCREEN;
#endif
#ifndef __EMSCRIPTEN__
    // Shown once its renderer is made: for OpenGL SDL destroys the window and
    // makes it again, so a window shown at once flashed on the desktop and
    // went, under the eyes of anything that had found it (a window manager
    // placing it, a test's driver).
    flags |= SDL_WINDOW_HIDDEN;
#endif
    p_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!p_->window) return std::string("no display: ") + SDL_GetError();
    SDL_SetWindowMinimumSize(p_->window, 180, 320);

#ifdef __EMSCRIPTEN__
    p_->renderer = SDL_CreateRenderer(p_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // In a page the software renderer costs some fifty times the CPU of WebGL
    // and draws into a corner at high pixel ratios: no fallback there.
    if (!p_->renderer) return std::string("no WebGL: ") + SDL_GetError();
#else
    // The software renderer draws into the window's own surface: without this
    // hint SDL would put that surface behind a GL texture, which costs a
    // copy a frame and some ninety megabytes.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = asked && SDL_strcasecmp(asked, "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else p_->renderer = SDL_CreateRenderer(p_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!p_->renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        p_->renderer = SDL_CreateRenderer(p_->window, -1, SDL_RENDERER_SOFTWARE);
    }
#endif
    if (!p_->renderer) return std::string("no renderer: ") + SDL_GetError();
#ifndef __EMSCRIPTEN__
    SDL_ShowWindow(p_->window);
#endif
    // The window that stays (the one made for OpenGL).
    x11::watch(p_->window, nullptr);
    p_->draw = std::make_unique<sdl_draw>(p_->renderer);
    // Images are decoded as the screens that draw them come (told by the
    // game's texture plan) and released after: a page's first frame waits
    // only for the images it shows, and a window holds one screen's images
    // rather than all of them.
    p_->draw->set_decode_on_first_draw(true);
#ifdef __EMSCRIPTEN__
    // Most of the page's images come in a second package, after the first frame.
    p_->draw->set_files_may_come_later(true);
#endif
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(p_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        p_->draw->set_nearest_sampling(true);
        p_->draw->set_kept_copies(true);
        // Beyond a phone's 720 x 1280 the frame is drawn at that size and
        // scaled once: the pixels drawn, not the draws, are its cost.
        p_->draw->set_frame_limit(720, 1280);
        // The software renderer draws into the window's surface (already made for it).
        if (SDL_Surface* s = SDL_GetWindowSurface(p_->window)) p_->draw->set_output_format(s->format->format);
    }
    p_->measure();
    return {};
}

std::string sdl_platform::open_offscreen(int w, int h) {
    if (p_->window || p_->surface) return "the platform is already open";
    if (w <= 0 || h <= 0) return "off-screen size " + std::to_string(w) + "x" + std::to_string(h);
    // Nearest filtering would make headless screenshots differ from the window's look.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    p_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!p_->surface) return std::string("off-screen surface: ") + SDL_GetError();
    p_->renderer = SDL_CreateSoftwareRenderer(p_->surface);
    if (!p_->renderer) return std::string("off-screen renderer: ") + SDL_GetError();
    p_->draw = std::make_unique<sdl_draw>(p_->renderer);
    p_->draw->set_output_format(p_->surface->format->format);
    p_->measure();
    return {};
}

void sdl_platform::open_audio(const std::string& asset_dir) {
    if (p_->sound) return;
    p_->sound = open_sound(asset_dir);
}

eng::draw_backend* sdl_platform::draw() { return p_->draw.get(); }
eng::audio_backend* sdl_platform::audio() { return p_->sound.get(); }
eng::services_backend* sdl_platform::services() { return &p_->services; }

int sdl_platform::display_w() const { return p_->out_w; }
int sdl_platform::display_h() const { return p_->out_h; }

bool sdl_platform::pump(eng::runtime& r, bool live_input) {
    auto fit_view = [&] {
        if (p_->out_w > 0 && p_->out_h > 0 && (r.view.display_w != p_->out_w || r.view.display_h != p_->out_h))
            r.view.adapt(p_->out_w, p_->out_h);
    };
    fit_view();
    if (!p_->window) return true;

    // The keys' labels follow the player's own keyboard layout.
    if (!r.keys.layout_label)
        r.keys.layout_label = [&layout = p_->layout](int code) { return layout_label(code, layout.keycode(code)); };
    // A label the page learnt since the last frame.
    if (p_->layout_news) {
        p_->layout_news = false;
        r.keys.layout_changed();
    }
    int win_w = 0, win_h = 0;
    SDL_GetWindowSize(p_->window, &win_w, &win_h);
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            p_->draw->reload_textures();
            continue;
        }
        input_action a = translate(e, r.view, win_w, win_h);
        if (!live_input && a.kind != input_action::resize && a.kind != input_action::quit &&
            a.kind != input_action::layout_changed)
            continue;
        switch (a.kind) {
        case input_action::down: r.fingers.touch_down(a.id, a.x, a.y, a.raw_x, a.raw_y); break;
        case input_action::move: r.fingers.touch_move(a.id, a.x, a.y, a.raw_x, a.raw_y); break;
        case input_action::up: r.fingers.touch_up(a.id, a.x, a.y, a.raw_x, a.raw_y); break;
        case input_action::cancel_all: r.fingers.cancel_all(); break;
        case input_action::key_down: r.keys.press(a.key); break;
        case input_action::key_up: r.keys.release(a.key); break;
        case input_action::resize:
            // Later events in this batch are in the new size already.
            p_->measure();
            SDL_GetWindowSize(p_->window, &win_w, &win_h);
            fit_view();
            break;
        case input_action::quit: running = false; break;
        case input_action::focus_lost: p_->has_focus = false; break;
        case input_action::focus_gained: p_->has_focus = true; break;
        case input_action::hidden: p_->showing = false; break;
        case input_action::shown: p_->showing = true; break;
        case input_action::background: p_->foreground = false; break;
        case input_action::foreground: p_->foreground = true; break;
        case input_action::layout_changed: r.keys.layout_changed(); break;
        case input_action::none: break;
        }
    }
    // Told once for the whole batch: a window that loses its focus and gets it
    // back between two frames (as one does while it opens) was never away.
    const bool in_front = p_->has_focus && p_->showing && p_->foreground;
    if (live_input && in_front != r.focused()) {
        r.set_focus(in_front);
        if (p_->sound) p_->sound->suspend(!in_front);
    }
    return running && !x11::window_gone();
}

void sdl_platform::on_display_lost(std::function<void()> end) { x11::watch(p_->window, std::move(end)); }

void sdl_platform::present() {
    if (!p_->renderer || x11::window_gone()) return;
    if (p_->window) {
        SDL_RenderPresent(p_->renderer);
        p_->draw->presented();
    } else {
        SDL_RenderFlush(p_->renderer);
    }
}

double sdl_platform::now_ms() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p_->start).count();
}

void sdl_platform::layout_key(int scancode, int keycode) {
    if (p_->layout.told(scancode, keycode)) p_->layout_news = true;
}

double sdl_platform::refresh_ms() const {
    if (!p_->window) return 0;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(p_->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 0;
    return 1000.0 / mode.refresh_rate;
}

int frame_pacer::advance(double elapsed_ms) {
    // A clock that jumps back or reports nonsense runs nothing rather than a burst.
    if (!(elapsed_ms > 0)) elapsed_ms = 0;
    backlog_ += elapsed_ms;
    // A hair of slack, so that the frames of a display at exactly 120 Hz
    // alternate one step and none rather than falling either side at random.
    const double due = std::floor(backlog_ / step_ms + 0.5 + 1e-9);
    if (due > max_catch_up) {
        backlog_ = 0;
        return max_catch_up;
    }
    const int n = int(due);
    backlog_ -= n * step_ms;
    return n;
}

}  // namespace plat
