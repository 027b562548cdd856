// Ready-made copies of textures as the software renderer draws them: scaled
// to the size they are drawn at, mirrored, tinted and faded. SDL's software
// renderer scales, tints and fades a texture pixel by pixel at every draw
// (and through a temporary image when the copy crosses the edge of the
// frame); a kept copy is drawn by an unscaled blit instead.
//
// A copy is made only for a draw asked for in the previous frame too, so a
// sprite whose size changes every frame is drawn as before. The copies hold
// at most a budget of bytes, the least recently drawn going first, and those
// not drawn for a while are let go.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Texture;

namespace plat {

// What a copy is made of: a texture's source rectangle at a size in pixels,
// mirrored or not, with a tint and a fade.
struct copy_key {
    int texture = -1;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    int w = 0, h = 0;
    int flip = 0;  // 1: left to right, 2: top to bottom
    // Turned: the angle in thousandths of a degree, the size (signed: a
    // mirror) and the origin in sixteenths of a pixel; -1: not turned.
    int turn = -1;
    int ox = 0, oy = 0;
    std::uint32_t colour = 0xffffff;
    int alpha = 255;
    bool operator==(const copy_key& o) const {
        return texture == o.texture && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && w == o.w &&
               h == o.h && flip == o.flip && turn == o.turn && ox == o.ox && oy == o.oy && colour == o.colour &&
               alpha == o.alpha;
    }
    std::uint64_t hash() const;
};

struct kept_copy {
    SDL_Texture* t = nullptr;
    std::size_t bytes = 0;
    long drawn = 0;      // the frame it was last drawn in
    bool opaque = false; // every pixel opaque: copied without blending
    int mode = -1;       // the SDL blend mode set on it, -1: not yet
    int alpha = 255;     // the alpha modulation set on it
    bool faded_only = true;  // an unfaded copy drawn only faded so far
    int w = 0, h = 0;    // its size in pixels
    int pivot_x = 0, pivot_y = 0;  // where a turned quad's origin lies in it
};

class kept_copies {
public:
    static constexpr std::size_t default_budget = std::size_t(24) << 20;
    // Copies not drawn for this many frames are let go.
    static constexpr long idle_frames = 30;

    explicit kept_copies(std::size_t budget = default_budget) : budget_(budget) {}
    ~kept_copies() { clear(); }
    kept_copies(const kept_copies&) = delete;
    kept_copies& operator=(const kept_copies&) = delete;

    // The copy for this draw, marked drawn; null when there is none.
    kept_copy* find(const copy_key& k);
    // In how many frames in a row before this one the draw was asked for
    // (0: not in the previous one); remembers that it was asked for in this one.
    int asked_before(const copy_key& k);
    // Frees the least recently drawn copies (none drawn in this frame) until
    // a copy of this many bytes fits; false when it cannot.
    bool make_room(std::size_t bytes);
    // Takes the texture over; returns the new copy, marked drawn.
    kept_copy* keep(const copy_key& k, SDL_Texture* t, std::size_t bytes, bool opaque);
    // Lets this copy go, if there is one.
    void drop(const copy_key& k);
    // Drops every copy made from this texture (released by its owner).
    void drop_texture(int texture);
    // Ends a frame: lets go of copies idle too long.
    void end_frame();
    // Lets every copy go (the renderer's textures are lost or reloaded).
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t peak_bytes() const { return peak_; }
    std::size_t size() const { return copies_.size(); }
    long made() const { return made_; }

private:
    struct hasher {
        std::size_t operator()(const copy_key& k) const { return std::size_t(k.hash()); }
    };
    void drop(std::unordered_map<copy_key, kept_copy, hasher>::iterator it);

    std::unordered_map<copy_key, kept_copy, hasher> copies_;
    std::size_t budget_ = 0, bytes_ = 0, peak_ = 0;
    long frame_ = 0, made_ = 0;
    // The draws asked for without a copy, in this frame and the previous
    // one, by their keys' hashes (open addressing; 0 is an empty slot), with
    // the number of frames in a row each was asked for.
    struct asked {
        std::uint64_t hash = 0;
        int frames = 0;
    };
    static constexpr std::size_t slots = 1024, max_probes = 16;
    std::array<asked, slots> asked_now_{}, asked_last_{};
};

}  // namespace plat
