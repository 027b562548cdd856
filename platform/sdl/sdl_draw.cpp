// Plain quads go to SDL_RenderCopyF; turned or mirrored ones to
// SDL_RenderCopyExF, or to two triangles on the software renderer. A
// window's software renderer draws what it drew in the frame before from
// kept copies (kept_copies.h): an unscaled blit each.
#include "platform/sdl/sdl_draw.h"

#include <SDL.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/view.h"

namespace plat {

namespace {

constexpr eng::rgb asphalt = 0x30343c;
constexpr eng::rgb bars = 0x141518;

Uint8 to_byte(double a) { return Uint8(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

// A texture of a screen being left goes once undrawn for this many frames:
// what the screen shows now and then (a ray, a spark) stays to the end.
constexpr long leaving_undrawn_frames = 60;

// Frames a fade must hold before its draw gets a copy of its own.
constexpr int held_fade_frames = 8;

// What is drawn wholly opaque in the normal blend replaces what it covers:
// copied rather than blended, which costs the software renderer far less.
SDL_BlendMode mode_for(eng::blend b, bool opaque, int alpha) {
    if (opaque && alpha == 255 && b == eng::blend::normal) return SDL_BLENDMODE_NONE;
    return b == eng::blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

sdl_draw::sdl_draw(SDL_Renderer* r) : r_(r) {
    SDL_RendererInfo info;
    if (r_ && SDL_GetRendererInfo(r_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    turn_by_triangles_ = software_;
}

sdl_draw::~sdl_draw() {
    if (frame_) SDL_DestroyTexture(frame_);
    for (auto& t : textures_)
        if (t.t) SDL_DestroyTexture(t.t);
}

void sdl_draw::prefetch_textures(const std::vector<std::string>& paths) {
    if (on_first_draw_) return;
#ifndef __EMSCRIPTEN__
    std::vector<rgba_image> out(paths.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < paths.size();) out[i] = decode_png(paths[i]);
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < n && k < paths.size(); ++k) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!out[i].empty()) prefetched_[paths[i]] = std::move(out[i]);
#else
    (void)paths;
#endif
}

SDL_Texture* sdl_draw::make_texture(const std::string& path, int& w, int& h, bool& opaque) {
    if (auto it = prefetched_.find(path); it != prefetched_.end()) {
        rgba_image d = std::move(it->second);
        prefetched_.erase(it);
        return make_texture(std::move(d), path, w, h, opaque);
    }
    return make_texture(decode_png(path), path, w, h, opaque);
}

SDL_Texture* sdl_draw::make_texture(rgba_image d, const std::string& path, int& w, int& h, bool& opaque) {
    if (d.empty()) return nullptr;
    w = d.w;
    h = d.h;
    const std::size_t bytes = d.bytes();
    const unsigned char* rgba = d.pixels.get();
    opaque = true;
    for (std::size_t i = 3; opaque && i < bytes; i += 4) opaque = rgba[i] == 255;
    // In the frame's own layout the software renderer copies and blends
    // without converting every pixel (and by its vector code).
    Uint32 format = alpha_format_ ? alpha_format_ : Uint32(SDL_PIXELFORMAT_RGBA32);
    std::vector<unsigned char> converted;
    const unsigned char* pixels = rgba;
    if (format != SDL_PIXELFORMAT_RGBA32) {
        converted.resize(bytes);
        if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, format, converted.data(), w * 4) == 0)
            pixels = converted.data();
        else
            format = SDL_PIXELFORMAT_RGBA32;
    }
    SDL_Texture* t = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t && SDL_UpdateTexture(t, nullptr, pixels, w * 4) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (!t) std::fprintf(stderr, "marelle: texture %s (%dx%d): %s\n", path.c_str(), w, h, SDL_GetError());
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (t && nearest_) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    if (t) ++made_;
    return t;
}

void sdl_draw::release(texture& t) {
    if (t.t) SDL_DestroyTexture(t.t);
    t.t = nullptr;
    t.waiting = true;
    t.colour = eng::c_white;
    t.alpha = 255;
    t.mode = -1;
}

void sdl_draw::hold_textures(const std::vector<int>& ids) {
#ifndef __EMSCRIPTEN__
    // The page decodes on its one thread, an image at a time when first
    // drawn, and keeps what it decoded.
    if (!on_first_draw_) return;
    // Two threads decode a screen's images within its transition on a phone's cores.
    if (!decoder_) decoder_ = std::make_unique<image_decoder>(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 2u));
    for (std::size_t i = 0; i < textures_.size(); ++i) {
        texture& t = textures_[i];
        t.held = std::binary_search(ids.begin(), ids.end(), int(i));
        if (!t.held && t.asked) {
            decoder_->forget(int(i));
            t.asked = false;
        }
        if ((!t.held || t.leaving) && t.t) releasing_ = true;
        if (t.held && !t.leaving && t.waiting && !t.asked) {
            decoder_->ask(int(i), t.path);
            t.asked = true;
        }
    }
    ready_.erase(std::remove_if(ready_.begin(), ready_.end(), [&](const image_decoder::done& d) {
                     return !textures_[std::size_t(d.id)].asked;
                 }),
                 ready_.end());
    // What the screen being left let go since it opened goes back before
    // the next screen's images come.
    decoder_->trim_heap();
    // Before the first frame (start-up), the first screen's images are all
    // made now, this thread decoding with the others: the first frame waits
    // for no decoding of its own.
    if (frame_no_ == 0) {
        while (decoder_->decode_one()) {
        }
        while (decoder_->working() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        decoder_->take(ready_);
        for (auto& d : ready_) {
            texture& t = textures_[std::size_t(d.id)];
            t.asked = false;
            if (t.waiting) {
                t.t = make_texture(std::move(d.image), t.path, t.w, t.h, t.opaque);
                t.waiting = !t.t;
            }
        }
        ready_.clear();
    }
#else
    (void)ids;
#endif
}

void sdl_draw::let_go_when_undrawn(const std::vector<int>& ids) {
#ifndef __EMSCRIPTEN__
    if (!on_first_draw_) return;
    for (std::size_t i = 0; i < textures_.size(); ++i)
        textures_[i].leaving = std::binary_search(ids.begin(), ids.end(), int(i));
#else
    (void)ids;
#endif
}

void sdl_draw::release_unheld() {
    // Not in the first frames: a screen asked for at start-up (--screen)
    // opens after the start-up screen's first step, which is still shown.
    if (!releasing_ || frame_no_ <= 2) return;
    releasing_ = false;
    bool released = false;
    for (std::size_t i = 0; i < textures_.size(); ++i) {
        texture& t = textures_[i];
        if ((t.held && !t.leaving) || !t.t) continue;
        if (t.drawn >= frame_no_ - (t.held ? leaving_undrawn_frames : 1)) {
            releasing_ = true;  // shown lately: looked at again next frame
            continue;
        }
        release(t);
        released = true;
        // The software renderer's copies of it go with it; the others stay.
        if (keep_copies_) copies_.drop_texture(int(i));
    }
    // The driver's copies of the small ones were in the heap.
    if (released && decoder_) decoder_->trim_heap();
}

void sdl_draw::make_ready() {
    if (!decoder_) return;
    decoder_->take(ready_);
    // What is let go goes first (a frame or two), so that two screens'
    // images are not resident at once; not longer, should a texture not
    // held still be drawn.
    if (releasing_ && waited_for_release_ < 2) {
        ++waited_for_release_;
        return;
    }
    waited_for_release_ = 0;
    // A frame makes a couple of megabytes' worth: the upload is a copy,
    // about a millisecond for the largest image.
    constexpr std::size_t share = std::size_t(2) << 20;
    std::size_t made = 0;
    std::size_t i = 0;
    for (; i < ready_.size() && made < share; ++i) {
        auto& d = ready_[i];
        texture& t = textures_[std::size_t(d.id)];
        if (!t.asked) continue;
        t.asked = false;
        made += d.image.bytes();
        if (t.waiting) {
            t.t = make_texture(std::move(d.image), t.path, t.w, t.h, t.opaque);
            t.waiting = !t.t;
        }
    }
    ready_.erase(ready_.begin(), ready_.begin() + std::ptrdiff_t(i));
}

void sdl_draw::make_now(int id) {
    texture& t = textures_[std::size_t(id)];
    if (t.asked) {
        t.asked = false;
        if (decoder_) decoder_->take(ready_);
        for (auto it = ready_.begin(); it != ready_.end(); ++it)
            if (it->id == id) {
                rgba_image d = std::move(it->image);
                ready_.erase(it);
                t.t = make_texture(std::move(d), t.path, t.w, t.h, t.opaque);
                t.waiting = !t.t;
                return;
            }
        if (decoder_) decoder_->forget(id);
    }
    t.t = make_texture(t.path, t.w, t.h, t.opaque);
    t.waiting = !t.t;
    decoded_when_drawn_ += t.t != nullptr;
}

int sdl_draw::load_texture(const std::string& png_path) {
    if (!r_) return -1;
    texture x;
    if (on_first_draw_) {
        // Not decoded yet, but a missing or broken image is said now.
        int w = 0, h = 0, n = 0;
        if (!may_come_later_ && !stbi_info(png_path.c_str(), &w, &h, &n)) return -1;
        x.path = png_path;
        x.waiting = true;
        textures_.push_back(std::move(x));
        return int(textures_.size()) - 1;
    }
    SDL_Texture* t = make_texture(png_path, x.w, x.h, x.opaque);
    if (!t) return -1;
    x.t = t;
    x.path = png_path;
    textures_.push_back(std::move(x));
    return int(textures_.size()) - 1;
}

void sdl_draw::set_output_format(std::uint32_t f) {
    out_format_ = alpha_format_ = 0;
    // Only four-byte layouts: anything else keeps the renderer's choice.
    if (!software_ || SDL_BYTESPERPIXEL(f) != 4 || SDL_ISPIXELFORMAT_INDEXED(f)) return;
    out_format_ = f;
    switch (f) {
        case SDL_PIXELFORMAT_RGB888: alpha_format_ = SDL_PIXELFORMAT_ARGB8888; break;
        case SDL_PIXELFORMAT_BGR888: alpha_format_ = SDL_PIXELFORMAT_ABGR8888; break;
        case SDL_PIXELFORMAT_RGBX8888: alpha_format_ = SDL_PIXELFORMAT_RGBA8888; break;
        case SDL_PIXELFORMAT_BGRX8888: alpha_format_ = SDL_PIXELFORMAT_BGRA8888; break;
        default: alpha_format_ = SDL_ISPIXELFORMAT_ALPHA(f) ? f : 0;
    }
    if (!alpha_format_) out_format_ = 0;
}

int sdl_draw::textures_resident() const {
    int n = 0;
    for (const auto& t : textures_) n += t.t != nullptr;
    return n;
}

std::size_t sdl_draw::resident_bytes() const {
    std::size_t n = 0;
    for (const auto& t : textures_)
        if (t.t) n += std::size_t(t.w) * std::size_t(t.h) * 4;
    return n;
}

void sdl_draw::set_frame_limit(int w, int h) {
    limit_w_ = software_ && w > 0 && h > 0 ? w : 0;
    limit_h_ = software_ && w > 0 && h > 0 ? h : 0;
}

void sdl_draw::reload_textures() {
    copies_.clear();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    frame_tw_ = frame_th_ = 0;
    for (auto& t : textures_) {
        if (t.waiting) continue;
        if (t.t) SDL_DestroyTexture(t.t);
        t.t = make_texture(t.path, t.w, t.h, t.opaque);
        t.colour = eng::c_white;
        t.alpha = 255;
        t.mode = -1;
    }
}

void sdl_draw::begin_frame(const eng::view& v) {
    ++frame_no_;
    release_unheld();
    make_ready();
    if (out_w_ <= 0 || out_h_ <= 0) SDL_GetRendererOutputSize(r_, &out_w_, &out_h_);
    // The view keeps its shape: the largest centred rectangle of the output
    // that has it, with dark bars beside or above and below it.
    const double k = v.width > 0 && v.height > 0 ? std::min(double(out_w_) / v.width, double(out_h_) / v.height) : 1;
    shown_w_ = std::max(1, int(std::lround(v.width * k)));
    shown_h_ = std::max(1, int(std::lround(v.height * k)));
    shown_x_ = (out_w_ - shown_w_) / 2;
    shown_y_ = (out_h_ - shown_h_) / 2;
    left_ = v.x;
    top_ = v.top;
    blend_ = eng::blend::normal;
    SDL_RenderSetViewport(r_, nullptr);
    // Too many pixels for the software renderer: drawn smaller, the same shape.
    reduced_ = false;
    if (limit_w_ > 0 && (shown_w_ > limit_w_ || shown_h_ > limit_h_)) {
        const double f = std::min(double(limit_w_) / shown_w_, double(limit_h_) / shown_h_);
        const int fw = std::clamp(int(std::lround(shown_w_ * f)), 1, limit_w_);
        const int fh = std::clamp(int(std::lround(shown_h_ * f)), 1, limit_h_);
        if (frame_ && (fw != frame_tw_ || fh != frame_th_)) {
            SDL_DestroyTexture(frame_);
            frame_ = nullptr;
        }
        // In the output's own layout, so that the scaling at the end is a
        // plain stretch; nearest, like the textures it draws (a filtered one
        // costs three times as much: 5 against 1.5 ms at 1080 x 1920).
        if (!frame_ && out_format_) {
            frame_ = SDL_CreateTexture(r_, out_format_, SDL_TEXTUREACCESS_TARGET, fw, fh);
            if (frame_) {
                SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
                frame_tw_ = fw, frame_th_ = fh;
            }
        }
        reduced_ = frame_ && SDL_SetRenderTarget(r_, frame_) == 0;
    }
    if (reduced_) {
        port_x_ = port_y_ = 0;
        port_w_ = frame_tw_;
        port_h_ = frame_th_;
    } else {
        port_x_ = shown_x_, port_y_ = shown_y_, port_w_ = shown_w_, port_h_ = shown_h_;
    }
    scale_ = v.width > 0 ? double(port_w_) / v.width : 1;
    if (!reduced_ && (port_w_ < out_w_ || port_h_ < out_h_)) {
        SDL_SetRenderDrawColor(r_, Uint8(eng::red_of(bars)), Uint8(eng::green_of(bars)), Uint8(eng::blue_of(bars)), 255);
        SDL_RenderClear(r_);
        const SDL_Rect port{port_x_, port_y_, port_w_, port_h_};
        SDL_RenderSetViewport(r_, &port);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, Uint8(eng::red_of(asphalt)), Uint8(eng::green_of(asphalt)),
                               Uint8(eng::blue_of(asphalt)), 255);
        SDL_RenderFillRect(r_, nullptr);
        return;
    }
    SDL_SetRenderDrawColor(r_, Uint8(eng::red_of(asphalt)), Uint8(eng::green_of(asphalt)),
                           Uint8(eng::blue_of(asphalt)), 255);
    SDL_RenderClear(r_);
}

void sdl_draw::back_to_frame() {
    SDL_SetRenderTarget(r_, reduced_ ? frame_ : nullptr);
    if (!reduced_ && (port_w_ < out_w_ || port_h_ < out_h_)) {
        const SDL_Rect port{port_x_, port_y_, port_w_, port_h_};
        SDL_RenderSetViewport(r_, &port);
    }
}

void sdl_draw::end_frame() {
    presented_ = false;
    if (keep_copies_) copies_.end_frame();
    if (reduced_) {
        // Scaled once onto the output, where the direct frame would lie.
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderSetViewport(r_, nullptr);
        if (shown_w_ < out_w_ || shown_h_ < out_h_) {
            SDL_SetRenderDrawColor(r_, Uint8(eng::red_of(bars)), Uint8(eng::green_of(bars)),
                                   Uint8(eng::blue_of(bars)), 255);
            SDL_RenderClear(r_);
        }
        const SDL_Rect shown{shown_x_, shown_y_, shown_w_, shown_h_};
        SDL_RenderCopy(r_, frame_, nullptr, &shown);
        reduced_ = false;
    }
    // Screenshots read the whole output, bars included.
    SDL_RenderSetViewport(r_, nullptr);
}

void sdl_draw::draw_quad(const eng::quad& q) {
    if (q.texture < 0 || std::size_t(q.texture) >= textures_.size()) return;
    texture& t = textures_[std::size_t(q.texture)];
    // The page decodes an image when first drawn, shown or not (so a map's
    // image below the view is there before it scrolls in; on the page it
    // may still be downloading: tried again at the next draw). A window
    // decodes what it holds ahead, and leaves one drawn off the view as it is.
    const bool ahead = decoder_ != nullptr;
    if (!ahead && t.waiting) make_now(q.texture);
    if (!ahead && !t.t) return;
    int alpha = to_byte(q.alpha);
    double ax = std::fabs(q.xscale) * scale_, ay = std::fabs(q.yscale) * scale_;
    if (alpha == 0 || ax == 0 || ay == 0) return;

    bool fx = q.xscale < 0, fy = q.yscale < 0;
    double w = q.sw * ax, h = q.sh * ay;
    // The origin stays put under a mirror, so the rectangle moves around it.
    double cx = (fx ? q.sw - q.ox : q.ox) * ax;
    double cy = (fy ? q.sh - q.oy : q.oy) * ay;
    double px = (q.x - left_) * scale_, py = (q.y - top_) * scale_;
    double left = px - cx, top = py - cy;

    // Off-screen quads cost the software renderer as much as visible ones.
    if (q.angle == 0) {
        if (left >= port_w_ || top >= port_h_ || left + w <= 0 || top + h <= 0) return;
    } else {
        double reach = std::hypot(std::max(cx, w - cx), std::max(cy, h - cy));
        if (px - reach >= port_w_ || py - reach >= port_h_ || px + reach <= 0 || py + reach <= 0) return;
    }
    if (t.waiting) make_now(q.texture);
    t.drawn = frame_no_;
    if (!t.t) return;

    if (keep_copies_ && draw_kept(t, q, px, py, left, top, w, h, fx, fy, alpha)) return;

    if (turn_by_triangles_ && (q.angle != 0 || fx || fy)) {
        set_mode(t, alpha);
        draw_triangles(t, q, px, py, alpha);
        return;
    }

    set_mods(t, q.colour, alpha);
    set_mode(t, alpha);

    SDL_Rect src{int(std::lround(q.sx)), int(std::lround(q.sy)), int(std::lround(q.sw)), int(std::lround(q.sh))};
    SDL_FRect dst{float(left), float(top), float(w), float(h)};
    if (q.angle == 0 && !fx && !fy) {
        SDL_RenderCopyF(r_, t.t, &src, &dst);
        return;
    }
    SDL_FPoint centre{float(cx), float(cy)};
    int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen; the engine's angles go the other way.
    SDL_RenderCopyExF(r_, t.t, &src, &dst, -q.angle, &centre, SDL_RendererFlip(flip));
}

void sdl_draw::set_mods(texture& t, eng::rgb colour, int alpha) {
    if (t.colour != colour) {
        SDL_SetTextureColorMod(t.t, Uint8(eng::red_of(colour)), Uint8(eng::green_of(colour)), Uint8(eng::blue_of(colour)));
        t.colour = colour;
    }
    if (t.alpha != alpha) {
        SDL_SetTextureAlphaMod(t.t, Uint8(alpha));
        t.alpha = alpha;
    }
}

bool sdl_draw::draw_kept(texture& t, const eng::quad& q, double px, double py, double left, double top, double w,
                         double h, bool fx, bool fy, int alpha) {
    copy_key k;
    k.texture = q.texture;
    k.sx = int(std::lround(q.sx));
    k.sy = int(std::lround(q.sy));
    k.sw = int(std::lround(q.sw));
    k.sh = int(std::lround(q.sh));
    k.colour = q.colour;
    k.alpha = alpha;
    if (k.sw <= 0 || k.sh <= 0) return false;
    // The copy's size, and where the quad's origin lies in it when turned.
    int cw = 0, ch = 0, pivot_x = 0, pivot_y = 0;
    if (q.angle == 0) {
        // The size SDL would scale to: it drops the fraction of a float size.
        k.w = int(float(w));
        k.h = int(float(h));
        k.flip = (fx ? 1 : 0) | (fy ? 2 : 0);
        // Drawn at its own size, untinted and unfaded, it is a plain blit already.
        if (!k.flip && k.w == k.sw && k.h == k.sh && k.colour == eng::c_white && k.alpha == 255) return false;
        cw = k.w, ch = k.h;
    } else {
        // Turned: kept by its angle and its signed size and origin to a
        // sixteenth of a pixel, drawn in the box the turned corners span.
        const double turn = std::fmod(q.angle, 360.0);
        k.turn = int(std::lround((turn < 0 ? turn + 360 : turn) * 1000)) % 360000;
        const double kx = q.xscale * scale_, ky = q.yscale * scale_;
        k.w = int(std::lround(q.sw * kx * 16));
        k.h = int(std::lround(q.sh * ky * 16));
        k.ox = int(std::lround(q.ox * 16));
        k.oy = int(std::lround(q.oy * 16));
        const double a = q.angle * M_PI / 180.0, c = std::cos(a), sn = std::sin(a);
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (int i = 0; i < 4; ++i) {
            const double lx = ((i == 1 || i == 2 ? q.sw : 0) - q.ox) * kx, ly = ((i >= 2 ? q.sh : 0) - q.oy) * ky;
            const double x = lx * c + ly * sn, y = -lx * sn + ly * c;
            x0 = i ? std::min(x0, x) : x, x1 = i ? std::max(x1, x) : x;
            y0 = i ? std::min(y0, y) : y, y1 = i ? std::max(y1, y) : y;
        }
        pivot_x = int(std::ceil(-x0));
        pivot_y = int(std::ceil(-y0));
        cw = int(std::ceil(pivot_x + x1));
        ch = int(std::ceil(pivot_y + y1));
    }
    if (cw <= 0 || ch <= 0) return false;
    const std::size_t bytes = std::size_t(cw) * std::size_t(ch) * 4;
    kept_copy* c = copies_.find(k);
    int fade = 255;
    if (!c && k.alpha == 255) {
        if (copies_.asked_before(k) == 0 || !copies_.make_room(bytes)) return false;
        c = make_copy(t, q, k, cw, ch, pivot_x, pivot_y);
    } else if (!c) {
        // A faded draw goes by the unfaded copy, faded as it is drawn, until
        // its fade has held for a while: then it gets a copy of its own.
        copy_key unfaded = k;
        unfaded.alpha = 255;
        const int held = copies_.asked_before(k);
        kept_copy* u = copies_.find(unfaded);
        if (held >= held_fade_frames && copies_.make_room(bytes)) {
            c = make_copy(t, q, k, cw, ch, pivot_x, pivot_y);
            // The unfaded copy most likely served this draw alone.
            if (c && u && u->faded_only) {
                copies_.drop(unfaded);
                u = nullptr;
            }
        }
        if (!c && !u && copies_.asked_before(unfaded) > 0 && copies_.make_room(bytes))
            u = make_copy(t, q, unfaded, cw, ch, pivot_x, pivot_y);
        if (!c && u) {
            c = u;
            fade = k.alpha;
        }
    }
    if (c && fade == 255) c->faded_only = false;
    if (!c) return false;
    const int m = mode_for(blend_, c->opaque, fade);
    if (c->mode != m) {
        SDL_SetTextureBlendMode(c->t, SDL_BlendMode(m));
        c->mode = m;
    }
    if (c->alpha != fade) {
        SDL_SetTextureAlphaMod(c->t, Uint8(fade));
        c->alpha = fade;
    }
    // Unturned, it lands where SDL would put the scaled copy; turned, on the
    // whole pixel nearest to where its box would lie.
    const SDL_FRect dst = k.turn < 0 ? SDL_FRect{float(left), float(top), float(c->w), float(c->h)}
                                     : SDL_FRect{float(std::floor(px - c->pivot_x + 0.5)),
                                                 float(std::floor(py - c->pivot_y + 0.5)), float(c->w), float(c->h)};
    SDL_RenderCopyF(r_, c->t, nullptr, &dst);
    return true;
}

kept_copy* sdl_draw::make_copy(texture& t, const eng::quad& q, const copy_key& k, int w, int h, int pivot_x,
                               int pivot_y) {
    const bool opaque = t.opaque && k.alpha == 255 && k.turn < 0;
    const Uint32 format = opaque ? out_format_ : alpha_format_;
    if (!format) return nullptr;
    SDL_Texture* c = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!c) return nullptr;
    // Drawn by SDL itself as it would draw it onto the frame (scaled,
    // tinted, faded, turned), but stored rather than blended.
    if (t.mode != SDL_BLENDMODE_NONE) {
        SDL_SetTextureBlendMode(t.t, SDL_BLENDMODE_NONE);
        t.mode = SDL_BLENDMODE_NONE;
    }
    bool ok = SDL_SetRenderTarget(r_, c) == 0;
    if (ok && k.turn >= 0) {
        // The corners the triangles leave out stay transparent.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        draw_triangles(t, q, pivot_x, pivot_y, k.alpha);
    } else if (ok) {
        set_mods(t, k.colour, k.alpha);
        const SDL_Rect src{k.sx, k.sy, k.sw, k.sh};
        ok = SDL_RenderCopy(r_, t.t, &src, nullptr) == 0;
    }
    if (ok && k.turn < 0 && k.flip) {
        // Mirrored in place: read back, turned over, written again.
        const int pitch = w * 4;
        scratch_.resize(std::size_t(pitch) * std::size_t(h));
        ok = SDL_RenderReadPixels(r_, nullptr, format, scratch_.data(), pitch) == 0;
        auto* px = reinterpret_cast<Uint32*>(scratch_.data());
        if (ok && (k.flip & 1))
            for (int y = 0; y < h; ++y) std::reverse(px + std::size_t(y) * w, px + std::size_t(y + 1) * w);
        if (ok && (k.flip & 2))
            for (int y = 0; y < h / 2; ++y)
                std::swap_ranges(px + std::size_t(y) * w, px + std::size_t(y + 1) * w, px + std::size_t(h - 1 - y) * w);
        ok = ok && SDL_UpdateTexture(c, nullptr, scratch_.data(), pitch) == 0;
    }
    back_to_frame();
    if (!ok) {
        SDL_DestroyTexture(c);
        return nullptr;
    }
    kept_copy* kept = copies_.keep(k, c, std::size_t(w) * std::size_t(h) * 4, opaque);
    kept->w = w, kept->h = h, kept->pivot_x = pivot_x, kept->pivot_y = pivot_y;
    return kept;
}

void sdl_draw::set_mode(texture& t, int alpha) {
    const int m = mode_for(blend_, t.opaque, alpha);
    if (t.mode != m) {
        SDL_SetTextureBlendMode(t.t, SDL_BlendMode(m));
        t.mode = m;
    }
}

void sdl_draw::draw_triangles(texture& t, const eng::quad& q, double px, double py, int alpha) {
    static const int corners[6] = {0, 1, 2, 2, 3, 0};
    double a = q.angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    double kx = q.xscale * scale_, ky = q.yscale * scale_;
    SDL_Color colour{Uint8(eng::red_of(q.colour)), Uint8(eng::green_of(q.colour)), Uint8(eng::blue_of(q.colour)),
                     Uint8(alpha)};
    SDL_Vertex v[4];
    const double us[4] = {0, q.sw, q.sw, 0}, vs[4] = {0, 0, q.sh, q.sh};
    for (int i = 0; i < 4; ++i) {
        // Signed scales mirror by themselves; then counter-clockwise on a y-down screen.
        double lx = (us[i] - q.ox) * kx, ly = (vs[i] - q.oy) * ky;
        v[i].position = SDL_FPoint{float(px + lx * c + ly * s), float(py - lx * s + ly * c)};
        v[i].color = colour;
        v[i].tex_coord = SDL_FPoint{float((q.sx + us[i]) / t.w), float((q.sy + vs[i]) / t.h)};
    }
    SDL_RenderGeometry(r_, t.t, v, 4, corners, 6);
}

void sdl_draw::fill_rect(double x1, double y1, double x2, double y2, eng::rgb colour, double alpha) {
    Uint8 a = to_byte(alpha);
    if (a == 0) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    SDL_FRect r{float((x1 - left_) * scale_), float((y1 - top_) * scale_), float((x2 - x1) * scale_),
                float((y2 - y1) * scale_)};
    SDL_SetRenderDrawBlendMode(r_, mode_for(blend_, true, a));
    SDL_SetRenderDrawColor(r_, Uint8(eng::red_of(colour)), Uint8(eng::green_of(colour)), Uint8(eng::blue_of(colour)),
                           a);
    SDL_RenderFillRectF(r_, &r);
}

bool sdl_draw::save_png(const std::string& path) {
    if (presented_) {
        std::fprintf(stderr, "marelle: screenshot %s asked after the frame was shown\n", path.c_str());
        return false;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    std::vector<unsigned char> px(std::size_t(w) * std::size_t(h) * 3);
    if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGB24, px.data(), w * 3) != 0) {
        std::fprintf(stderr, "marelle: screenshot %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 3, px.data(), w * 3)) {
        std::fprintf(stderr, "marelle: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace plat
