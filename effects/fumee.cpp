/*
 * Throws out a puff in a random direction that slows, swells and fades until it destroys itself,
 * with no timer involved.
 */
#include "effects/fumee.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void fumee::create() {
    auto& r = eng::rt().random;
    depth = depth::effects;
    sprite_index = sprite_id("spr_fumee");
    image_alpha = r.range(0.5, 0.8);
    vr = r.range(-10, 10);
    size = r.range(0.8, 1.3);
    angle = r.random(360);
    direction = r.random(360);
    speed = r.range(10, 20);
}

void fumee::update() {
    image_alpha -= 0.03;
    // Fading alone sets the lifetime: about 15 updates from an alpha of 0.5, about 25 from 0.8.
    if (image_alpha < 0.05) {
        destroy();
        return;
    }
    angle += vr;
    vr *= 0.95;
    size += 0.01;
    speed *= 0.8;
}

void fumee::render() {
    eng::rt().draw.sprite(sprite_index, 0, x, y - 50, size, size, angle, image_blend, image_alpha);
}

}  // namespace marelle
