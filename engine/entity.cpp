#include "engine/entity.h"

#include <cmath>

#include "engine/runtime.h"

namespace eng {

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
