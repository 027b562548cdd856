#include "engine/entity.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/runtime.h"

namespace eng {

namespace {

// Entity memory by size, in steps of a memory line (64 bytes) up to 4 KiB:
// freed blocks wait for the next entity of their size, each holding the next
// free one; new blocks are cut in turn from the room taken at start-up, then
// from slabs of 64 KiB, all starting on a line. So every entity starts on a
// line, and the entities of a screen, made one after the other, lie side by
// side on a few pages instead of wherever the heap had room.
constexpr std::size_t line = 64, pool_sizes = 64, slab_bytes = 64 * 1024;
struct free_block {
    free_block* next;
};
free_block* pool[pool_sizes] = {};
// What new blocks are cut from: the room taken at start-up (its pages are
// mapped then, not by the first frame that creates a screen), then slabs.
unsigned char* slab = nullptr;
std::size_t slab_left = 0;
bool room_made = false;

std::size_t pool_class(std::size_t size) { return (size + line - 1) / line; }

void give_back(void* p, std::size_t c) {
    auto* b = static_cast<free_block*>(p);
    b->next = pool[c];
    pool[c] = b;
}

// What is left of the slab waits for entities of its size, as freed blocks.
void keep_rest() {
    while (slab_left >= line) {
        const std::size_t c = std::min(slab_left / line, pool_sizes - 1);
        give_back(slab, c);
        slab += c * line;
        slab_left -= c * line;
    }
}

}  // namespace

void* entity::operator new(std::size_t size) {
    const std::size_t c = pool_class(size);
    if (!keeps_memory || c >= pool_sizes) return ::operator new(size);
    if (free_block* b = pool[c]) {
        pool[c] = b->next;
        return b;
    }
    const std::size_t bytes = c * line;
    if (slab_left < bytes) {
        keep_rest();  // too short for this one
        slab = static_cast<unsigned char*>(::operator new(slab_bytes, std::align_val_t(line)));
        slab_left = slab_bytes;
    }
    void* p = slab;
    slab += bytes;
    slab_left -= bytes;
    return p;
}

void entity::make_room(std::size_t bytes) {
    if (!keeps_memory || room_made) return;
    room_made = true;
    keep_rest();
    slab_left = bytes / line * line;
    slab = static_cast<unsigned char*>(::operator new(slab_left, std::align_val_t(line)));
    // Written once, so that the system maps its pages now.
    std::memset(slab, 0, slab_left);
}

void entity::operator delete(void* p, std::size_t size) {
    if (!p) return;
    const std::size_t c = pool_class(size);
    if (!keeps_memory || c >= pool_sizes) {
        ::operator delete(p);
        return;
    }
    give_back(p, c);
}

// Only marks the entity; its memory is not released here.
void entity::destroy() { alive_ = false; }

void entity::draw_self() const {
    if (sprite_index < 0) return;
    rt().draw.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                     image_alpha);
}

entity::extent entity::extent::joined(const extent& o) const {
    return {std::min(x1, o.x1), std::min(y1, o.y1), std::max(x2, o.x2), std::max(y2, o.y2)};
}

entity::extent entity::opaque_part(const sprite& s, double frame, double left, double top, double xscale,
                                   double yscale) {
    double l = 0, t = 0, r = s.width, b = s.height;
    const auto f = static_cast<std::size_t>(s.frame_at(frame));
    if (f < s.frame_bounds.size() && s.frame_bounds[f].right >= s.frame_bounds[f].left) {
        const auto& o = s.frame_bounds[f];
        l = o.left, t = o.top, r = o.right + 1, b = o.bottom + 1;
    }
    const double xa = left + l * xscale, xb = left + r * xscale, ya = top + t * yscale, yb = top + b * yscale;
    return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

entity::extent entity::focus_box() const {
    const int m = sprite_index >= 0 ? sprite_index : mask_index;
    if (m < 0) return {x - area_w / 2, y - area_h / 2, x + area_w / 2, y + area_h / 2};
    const sprite& s = rt().sprites.get(m);
    return opaque_part(s, image_index, x - s.origin_x * image_xscale, y - s.origin_y * image_yscale, image_xscale,
                       image_yscale);
}

bool entity::hit(double px, double py, bool force_bbox) const {
    int m = mask_index >= 0 ? mask_index : sprite_index;
    if (m < 0) return area_w > 0 && area_h > 0 && std::fabs(px - x) * 2 < area_w && std::fabs(py - y) * 2 < area_h;
    return rt().sprites.hit(m, place(), px, py, force_bbox);
}

}  // namespace eng
