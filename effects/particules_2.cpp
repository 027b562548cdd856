/*
 * Each speck measures how far the view's top moved between its early and late updates, and its
 * next update shifts it against that scroll while the shared fade rule decides when it is
 * destroyed.
 */
#include "effects/particules_2.h"

#include "effects/particules.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void particules_2::create() {
    auto& r = eng::rt().random;
    depth = depth::effects;
    sprite_index = sprite_id("spr_particules");
    image_index = r.irandom(3);
    size = 0.3 + r.random(2) * r.random(2);
    vitesse = 0.5 * size;
    direction = r.random(360);
    speed = r.random(1);
    vrot = r.range(-2, 2);
    image_alpha = 0;
    va = r.range(0.002, 0.012);
    alpha_max = r.range(0.1, 0.7);
    // Until one frame has measured the camera, the speck only drifts.
    scroll_ini = 0;
    v_scroll = 0;
}

void particules_2::early_update() { scroll_ini = eng::rt().view.top; }

void particules_2::update() {
    // With size 1, vitesse is 0.5: a view that went down by 10 lifts the speck by 5.
    y -= v_scroll * vitesse;
    direction += vrot;
    if (fade_step(image_alpha, va, alpha_max)) destroy();
}

void particules_2::late_update() { v_scroll = eng::rt().view.top - scroll_ini; }

void particules_2::render() {
    auto& d = eng::rt().draw;
    d.set_blend(eng::blend::additive);
    d.sprite(sprite_index, int(image_index), x, y, size, size, 0, eng::c_white, image_alpha);
    // The blend mode stays set on the backend, so without this later drawing would be additive
    // too.
    d.set_blend(eng::blend::normal);
}

}  // namespace marelle
