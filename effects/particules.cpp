/*
 * Specks start invisible, drift down faster than the track and are destroyed once faded out or
 * past y 1100; a paused track freezes both their motion and their fade.
 */
#include "effects/particules.h"

#include "engine/runtime.h"
#include "game/sprite_id.h"
#include "game/track.h"

namespace marelle {

bool fade_step(double& alpha, double& va, double alpha_max) {
    alpha += va;
    // Past the peak va turns negative, so later steps sink alpha below 0, which reports the end;
    // callers start with va positive.
    if (alpha > alpha_max) va = -(0.003 + eng::rt().random.random(0.003));
    return alpha < 0;
}

void particules::create() {
    auto& r = eng::rt().random;
    sprite_index = sprite_id("spr_particules");
    image_index = r.irandom(3);
    size = 0.5 + r.random(2) * r.random(2);
    vitesse = 0.3 * size;
    direction = r.random(360);
    speed = r.random(1);
    image_alpha = 0;
    va = r.range(0.002, 0.012);
    alpha_max = r.range(0.1, 0.7);
}

void particules::update() {
    if (track_paused()) return;
    if (y > 1100) {
        destroy();
        return;
    }
    // At size 1, vitesse is 0.3, so a descent of 10 moves the speck 13.
    y += track_descent() * (1 + vitesse);
    if (fade_step(image_alpha, va, alpha_max)) destroy();
}

void particules::draw_speck() const {
    eng::rt().draw.sprite(sprite_index, image_index, x, y, size, size, 0, eng::c_white, image_alpha);
}

}  // namespace marelle
