// The sprite registry: frames, size, origin and collision mask of every image,
// read from the asset folder's manifest and mask files (no video device needed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/named_list.h"

namespace eng {

class draw_backend;

enum class collision_kind { precise, bbox };

struct sprite {
    std::string name;
    int frames = 1, width = 1, height = 1;
    double origin_x = 0, origin_y = 0;
    collision_kind collision = collision_kind::bbox;
    int texture = -1;
    // One bit per pixel and frame, rows of `stride` bytes; empty when unknown.
    int stride = 0;
    std::vector<std::uint8_t> mask;
    // Opaque bounds per frame (inclusive pixel coordinates).
    struct bounds { int left = 0, top = 0, right = -1, bottom = -1; };
    std::vector<bounds> frame_bounds;

    bool opaque(int frame, int px, int py) const;
    // The frame shown at a frame number: its floor (without the library
    // call), wrapped into the frames there are.
    int frame_at(double frame) const {
        int f = static_cast<int>(frame);
        if (f > frame) --f;
        if (f < 0 || f >= frames) f = ((f % frames) + frames) % frames;
        return f;
    }
};

// Finds each frame's opaque bounds by scanning the mask.
void compute_bounds(sprite& s);

// Where an image is placed: the entity-side view of a hit test.
struct placement {
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    double frame = 0;
};

class sprite_registry {
public:
    // Reads sprites.txt and every listed mask; loads textures through the
    // backend when one is given. Returns an error text, empty on success.
    std::string load(const std::string& asset_dir, draw_backend* textures);
    // Adds a sprite built in code (tests, placeholders).
    int add(sprite s);
    int find(const std::string& name) const { return sprites_.find(name); }  // -1 when unknown
    // Like find, but an unknown name gets an empty placeholder so that the game
    // keeps running; the name is remembered in missing().
    int id(const std::string& name);
    const sprite& get(int id) const { return sprites_[id]; }
    bool valid(int id) const { return sprites_.valid(id); }
    const std::vector<std::string>& missing() const { return missing_; }
    // Changes whenever a sprite is added or replaced, and differs between
    // registries: what a looked-up id is good for.
    std::uint64_t stamp() const { return stamp_; }
    std::size_t size() const { return sprites_.size(); }

    // Point against the placed image: its mask (precise) or its frame rectangle
    // (bbox, or `force_bbox`), with scale, mirror and angle.
    bool hit(int id, const placement& p, double px, double py, bool force_bbox = false) const;

private:
    named_list<sprite> sprites_;
    std::vector<std::string> missing_;
    std::uint64_t stamp_ = next_stamp();
    static std::uint64_t next_stamp();
};

// A sprite the code names, looked up by name once (again only when the
// registry changed), for draws that happen every frame.
class sprite_ref {
public:
    explicit sprite_ref(const char* name) : name_(name) {}
    int id(sprite_registry& r) {
        if (stamp_ != r.stamp()) {
            id_ = r.id(name_);
            stamp_ = r.stamp();
        }
        return id_;
    }

private:
    const char* name_;
    int id_ = -1;
    std::uint64_t stamp_ = 0;
};

}  // namespace eng
