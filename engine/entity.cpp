/*
 * Recycles entity memory through free lists when keeps_memory is set, and supplies the base
 * drawing and point test. A deleted entity's block goes on the list of its size class, where the
 * next entity of that class finds it.
 */
#include "engine/entity.h"

#include <cmath>

#include "engine/runtime.h"

namespace eng {

namespace {

// Freed entity memory by size, in steps of 16 bytes up to 4 KiB, each block
// holding the next free one of its size.
constexpr std::size_t pool_step = 16, pool_sizes = 256;
struct free_block {
    free_block* next;
};
free_block* pool[pool_sizes] = {};

// Rounds up: 17 to 32 bytes give class 2, and 4080 bytes is the largest size pooled.
std::size_t pool_class(std::size_t size) { return (size + pool_step - 1) / pool_step; }

}  // namespace

void* entity::operator new(std::size_t size) {
    const std::size_t c = pool_class(size);
    if (!keeps_memory || c >= pool_sizes) return ::operator new(size);
    if (free_block* b = pool[c]) {
        pool[c] = b->next;
        return b;
    }
    // Takes the full class size, because the block may later serve any size of that class.
    return ::operator new(c * pool_step);
}

void entity::operator delete(void* p, std::size_t size) {
    if (!p) return;
    const std::size_t c = pool_class(size);
    if (!keeps_memory || c >= pool_sizes) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<free_block*>(p);
    b->next = pool[c];
    pool[c] = b;
}

// Only marks the entity; its memory is not released here.
void entity::destroy() { alive_ = false; }

void entity::draw_self() const {
    if (sprite_index < 0) return;
    rt().draw.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                     image_alpha);
}

bool entity::hit(double px, double py, bool force_bbox) const {
    int m = mask_index >= 0 ? mask_index : sprite_index;
    if (m < 0) return area_w > 0 && area_h > 0 && std::fabs(px - x) * 2 < area_w && std::fabs(py - y) * 2 < area_h;
    return rt().sprites.hit(m, place(), px, py, force_bbox);
}

}  // namespace eng
