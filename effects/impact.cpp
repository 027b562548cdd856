/*
 * Flings a fixed set of specks out from the entity's position and lets them slow down and shrink
 * until the timer ends the burst. The specks hold absolute positions taken in create(), so moving
 * the entity later does not carry them along.
 */
#include "effects/impact.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void impact::create() {
    auto& r = eng::rt().random;
    depth = depth::effects;
    sprite_index = sprite_id("spr_impact");
    for (auto& s : specks) {
        s.x = x + r.range(-50, 50);
        s.y = y + r.range(-30, 30);
        s.vx = r.range(-50, 50);
        s.vy = r.range(-40, 40);
        s.dx = r.range(0.8, 0.9);
        s.dy = r.range(0.8, 0.9);
        s.scale = r.range(1.5, 3.0);
        s.shrink = r.range(0.85, 0.95);
    }
    timer[end_timer] = 20;
}

void impact::update() {
    for (auto& s : specks) {
        s.x += s.vx;
        s.y += s.vy;
        // Damping follows the move, so the first step is at full speed: 50 damped by 0.8 goes 50,
        // 40, 32 and never beyond 250 in total.
        s.vx *= s.dx;
        s.vy *= s.dy;
        s.scale *= s.shrink;
    }
}

void impact::render() {
    auto& d = eng::rt().draw;
    d.set_blend(eng::blend::additive);
    for (const auto& s : specks) d.sprite(sprite_index, 0, s.x, s.y, s.scale, s.scale);
    // Put back so that later drawing does not glow too.
    d.set_blend(eng::blend::normal);
}

void impact::on_timer(int t) {
    if (t == end_timer) destroy();
}

}  // namespace marelle
