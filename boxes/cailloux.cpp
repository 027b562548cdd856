#include "boxes/cailloux.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void cailloux::create() {
    auto& r = eng::rt().random;
    depth = depth::ground_marks - 1;
    sprite_index = sprite_id("spr_cailloux_sol");
    h = 1;
    vy = r.range(3, 8);
    g = 2;
    direction = r.random(360);
    speed = r.range(7, 19);
    angle = r.random(360);
    size = r.range(0.6, 1.2);
    alpha = r.range(0.3, 0.6);
}

void cailloux::update() {
    speed *= 0.95;
    h += vy;
    // Falling with vy = -7 from h = 1 gives -6: h becomes 0, vy 3.5, and gravity then leaves 1.5.
    if (h < 0) {
        h = 0;
        speed *= 0.5;
        vy = -vy * 0.5;
    }
    vy -= g;
}

void cailloux::render() {
    static eng::sprite_ref stone("spr_cailloux");
    auto& d = eng::rt().draw;
    d.sprite(sprite_index, 0, x, y, size, size, 0, eng::c_white, alpha);
    d.sprite(sprite_id(stone), 0, x, y - h, size, size, angle, image_blend, alpha);
}

}  // namespace marelle
