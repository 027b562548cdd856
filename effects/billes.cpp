/*
 * Scatters marbles around the entity's position and draws them itself. Each is stored as an offset
 * from that position, so moving the entity moves the whole handful.
 */
#include "effects/billes.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void billes::create() {
    auto& r = eng::rt().random;
    depth = depth::ground_decor;
    sprite_index = sprite_id("spr_billes");
    // The upper bound must not exceed the 10 entries of the marbles array.
    count = r.irange(5, 10);
    for (int i = 0; i < count; ++i) {
        auto& b = marbles[std::size_t(i)];
        b.dx = r.range(-150, 150);
        b.dy = r.range(-150, 150);
        b.frame = r.irandom(5);
    }
}

void billes::keep_clear_of(double x0, double y0, double x1, double y1) {
    constexpr double r = 18;  // a marble's half size
    for (int i = 0; i < count; ++i) {
        auto& b = marbles[std::size_t(i)];
        const double mx = x + b.dx, my = y + b.dy;
        if (mx < x0 - r || mx > x1 + r || my < y0 - r || my > y1 + r) continue;
        // For a band from 100 to 200, a marble at 130 is nearer the top and goes to 82; one
        // exactly halfway goes below.
        b.dy = (my - y0 < y1 - my ? y0 - r : y1 + r) - y;
    }
}

void billes::render() {
    auto& d = eng::rt().draw;
    for (int i = 0; i < count; ++i) {
        const auto& b = marbles[std::size_t(i)];
        d.sprite(sprite_index, b.frame, x + b.dx, y + b.dy, 1, 1, 0, eng::c_white, 1);
    }
}

}  // namespace marelle
