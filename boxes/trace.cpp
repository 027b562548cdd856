/*
 * Lays prints on the ground, leaning away from the track's middle. create() gives every print the
 * look of a plain foot tap, and create_trace() then overrides sprite, frame and tilt, so its
 * changes must follow the creation.
 */
#include "boxes/trace.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"
#include "game/track.h"

namespace marelle {

void trace::create() {
    auto& r = eng::rt().random;
    const track* t = current_track();
    // Without a track, 384 stands in for the middle.
    double centre = t ? t->centre() : 384;
    depth = depth::ground_marks;
    sprite_index = sprite_id("spr_trace");
    image_index = 1;
    if (x < centre) {
        image_xscale = -1;
        image_angle = r.random(20);
    } else {
        image_xscale = 1;
        image_angle = -r.random(20);
    }
    image_alpha = r.range(0.5, 0.8);
}

trace* create_trace(double x, double y, int finger, int frame) {
    trace* t = eng::rt().world.create<trace>(x, y);
    if (finger >= 2) t->sprite_index = sprite_id("spr_trace_main");
    t->image_index = frame;
    if (frame != 1) t->image_angle = 0;
    return t;
}

}  // namespace marelle
