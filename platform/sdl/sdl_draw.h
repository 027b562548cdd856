// The draw backend over an SDL renderer: PNG textures, quads and rectangles
// mapped from playfield units to the renderer's pixels, screenshots.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_backend.h"
#include "platform/sdl/image_decoder.h"
#include "platform/sdl/kept_copies.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class sdl_draw : public eng::draw_backend {
public:
    explicit sdl_draw(SDL_Renderer* r);
    ~sdl_draw() override;
    sdl_draw(const sdl_draw&) = delete;
    sdl_draw& operator=(const sdl_draw&) = delete;

    int load_texture(const std::string& png_path) override;
    // Decodes the images on several threads (one on the web), ahead of
    // load_texture, which then only hands them to the renderer.
    void prefetch_textures(const std::vector<std::string>& png_paths) override;
    // With set_decode_on_first_draw: the textures not held are released, the
    // held ones decoded on threads of their own and made a few a frame (at
    // begin_frame), so that a screen's images are ready before it shows.
    void hold_textures(const std::vector<int>& ids) override;
    // A screen being left: of its textures, each is released once it has
    // not been drawn for a second (not asked for again while it is left).
    void let_go_when_undrawn(const std::vector<int>& ids) override;
    void begin_frame(const eng::view& v) override;
    void draw_quad(const eng::quad& q) override;
    void fill_rect(double x1, double y1, double x2, double y2, eng::rgb colour, double alpha) override;
    void set_blend(eng::blend b) override { blend_ = b; }
    void end_frame() override;
    bool save_png(const std::string& path) override;

    // The renderer's size in pixels; the view is mapped onto the largest
    // centred rectangle of it that keeps the view's shape.
    void set_output_size(int w, int h) {
        out_w_ = w;
        out_h_ = h;
    }
    // A frame whose view would cover more than w x h pixels of the output is
    // drawn at most that size (the view's shape kept) into a frame of its
    // own, scaled once onto the output when it ends; the view keeps its
    // place on the output, so touches land where they did. 0: off. Software
    // renderer only (its cost goes with the pixels drawn).
    void set_frame_limit(int w, int h);
    // The size the last frame was drawn at (the output's port when direct).
    int frame_w() const { return port_w_; }
    int frame_h() const { return port_h_; }
    // Once shown, a window's back buffer holds nothing to save.
    void presented() { presented_ = true; }
    // Turned and mirrored quads as triangles rather than SDL's turned copy
    // (the software renderer's default; either draws the same).
    void set_turn_by_triangles(bool on) { turn_by_triangles_ = on; }
    // Textures loaded from now on are sampled nearest rather than filtered:
    // SDL's software renderer scales a filtered copy through a temporary
    // image for every draw, a nearest one blends straight onto the frame.
    void set_nearest_sampling(bool on) { nearest_ = on; }
    // The SDL pixel format of the frame the software renderer draws into:
    // its textures are made in that layout (with an alpha channel), so that
    // no draw converts pixels. Set before textures are loaded.
    void set_output_format(std::uint32_t sdl_format);
    // Scaled, mirrored, tinted or faded copies drawn frame after frame are
    // kept ready-made (software renderer only).
    void set_kept_copies(bool on) { keep_copies_ = on && software_; }
    const kept_copies& copies() const { return copies_; }
    // After the renderer lost its textures (a device reset), reads them again.
    void reload_textures();
    // Images decoded when first drawn rather than when loaded (the page: its
    // first frame waits only for the images the first screen shows, and an
    // image not yet downloaded is drawn once it is there). Set before the
    // textures are loaded.
    void set_decode_on_first_draw(bool on) { on_first_draw_ = on; }
    // With it, an image file not there yet is no error at load (the page's
    // later package): it is drawn once it comes. Otherwise a missing or
    // broken image fails its load, though it is not decoded yet.
    void set_files_may_come_later(bool on) { may_come_later_ = on; }
    // Textures decoded so far; those resident now and their pixels' bytes.
    int textures_made() const { return made_; }
    // Of them, those decoded in a frame's drawing (not held ahead, or not
    // ready in time): each a long frame.
    int decoded_when_drawn() const { return decoded_when_drawn_; }
    int textures_resident() const;
    std::size_t resident_bytes() const;
    bool resident(int id) const { return id >= 0 && std::size_t(id) < textures_.size() && textures_[std::size_t(id)].t; }
    // Held textures still being decoded or waiting to be made; of them,
    // those not decoded yet.
    std::size_t decoding() const { return (decoder_ ? decoder_->pending() : 0) + ready_.size(); }
    std::size_t decoding_on_threads() const { return decoder_ ? decoder_->working() : 0; }

private:
    struct texture {
        SDL_Texture* t = nullptr;
        std::string path;
        int w = 0, h = 0;
        // What the texture is set to, so unchanged state costs no call.
        eng::rgb colour = eng::c_white;
        int alpha = 255;
        int mode = -1;  // the SDL blend mode set, -1: not yet
        // Every pixel fully opaque: drawn plainly copied when nothing asks
        // for blending (the software renderer's full-screen ground).
        bool opaque = false;
        bool waiting = false;  // to be decoded when first drawn
        bool asked = false;    // being decoded ahead
        bool held = true;      // told by hold_textures (all until it is called)
        bool leaving = false;  // only the screen being left draws it
        long drawn = -1;       // the frame it was last drawn in
    };
    SDL_Texture* make_texture(const std::string& path, int& w, int& h, bool& opaque);
    SDL_Texture* make_texture(rgba_image d, const std::string& path, int& w, int& h, bool& opaque);
    // Makes a waiting texture now: from its decoded image if it is ready.
    void make_now(int id);
    void release(texture& t);
    // The textures decoded ahead, made while the frame's share lasts.
    void make_ready();
    // Releases the textures not held, once no frame shows them: the frame
    // after a screen change may still show the step before it.
    void release_unheld();
    void set_mode(texture& t, int alpha);
    void set_mods(texture& t, eng::rgb colour, int alpha);
    // Draws the quad from its kept copy, making it when it is worth it;
    // false when it is drawn otherwise.
    bool draw_kept(texture& t, const eng::quad& q, double px, double py, double left, double top, double w, double h,
                   bool fx, bool fy, int alpha);
    kept_copy* make_copy(texture& t, const eng::quad& q, const copy_key& k, int w, int h, int pivot_x, int pivot_y);
    void draw_triangles(texture& t, const eng::quad& q, double px, double py, int alpha);
    // Draws into the frame again (after a kept copy was made).
    void back_to_frame();

    SDL_Renderer* r_;
    std::vector<texture> textures_;
    eng::blend blend_ = eng::blend::normal;
    int out_w_ = 0, out_h_ = 0;
    int port_x_ = 0, port_y_ = 0, port_w_ = 0, port_h_ = 0;
    double scale_ = 1, left_ = 0, top_ = 0;
    bool presented_ = false;
    // The reduced frame, its size limit, and where it is shown on the output.
    SDL_Texture* frame_ = nullptr;
    int frame_tw_ = 0, frame_th_ = 0;
    int limit_w_ = 0, limit_h_ = 0;
    bool reduced_ = false;
    int shown_x_ = 0, shown_y_ = 0, shown_w_ = 0, shown_h_ = 0;
    // The software renderer turns a copy by building a rotated surface per
    // draw; two textured triangles cost a fraction of that.
    bool turn_by_triangles_ = false;
    bool software_ = false, nearest_ = false, keep_copies_ = false, on_first_draw_ = false;
    bool may_come_later_ = false;
    // The frame's pixel format, and the one of textures with an alpha
    // channel in the same layout (0: the renderer's choice).
    std::uint32_t out_format_ = 0, alpha_format_ = 0;
    kept_copies copies_;
    std::vector<unsigned char> scratch_;
    std::unordered_map<std::string, rgba_image> prefetched_;
    std::unique_ptr<image_decoder> decoder_;
    std::vector<image_decoder::done> ready_;
    int made_ = 0, decoded_when_drawn_ = 0;
    long frame_no_ = 0;
    bool releasing_ = false;  // some texture not held is still resident
    int waited_for_release_ = 0;
};

}  // namespace plat
