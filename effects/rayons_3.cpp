/*
 * A ray picks one of two images, starts invisible, and lives until the shared fade rule has taken
 * it up to its peak and back below zero.
 */
#include "effects/rayons_3.h"

#include "effects/particules.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void rayons_3::create() {
    auto& r = eng::rt().random;
    depth = depth::ground_decor - 10;
    sprite_index = r.irandom(1) == 0 ? sprite_id("spr_rayon") : sprite_id("spr_rayon_3");
    image_xscale = image_yscale = r.range(3, 6);
    image_alpha = 0;
    // With 0.01 here and a peak of 0.3, the rise takes about 30 updates.
    va = r.range(0.002, 0.012);
    alpha_max = r.range(0.3, 0.8);
}

void rayons_3::update() {
    if (fade_step(image_alpha, va, alpha_max)) destroy();
}

void rayons_3::render() {
    auto& d = eng::rt().draw;
    d.set_blend(eng::blend::additive);
    draw_self();
    d.set_blend(eng::blend::normal);
}

}  // namespace marelle
