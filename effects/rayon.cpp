/*
 * Two kinds of ray take a random opacity and size when created and are drawn additively through
 * one shared helper.
 */
#include "effects/rayon.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"
#include "game/track.h"

namespace marelle {

static void draw_additive(const eng::entity& e) {
    auto& d = eng::rt().draw;
    d.set_blend(eng::blend::additive);
    e.draw_self();
    // Puts normal blending back, or whatever is drawn next would add its light as well.
    d.set_blend(eng::blend::normal);
}

void rayon::create() {
    auto& r = eng::rt().random;
    depth = depth::ground_decor - 10;
    sprite_index = sprite_id("spr_rayon");
    image_alpha = r.range(0.3, 0.9);
    image_xscale = image_yscale = r.range(3, 6);
}

void rayon::render() { draw_additive(*this); }

void rayon_2::create() {
    auto& r = eng::rt().random;
    depth = depth::ground_decor - 10;
    sprite_index = sprite_id("spr_rayon_2");
    image_alpha = r.range(0.2, 0.6);
    // One draw serves both axes, so the image keeps its proportions.
    image_xscale = image_yscale = r.range(2, 5);
    vitesse = r.random(1);
}

void rayon_2::update() {
    // The inherited update is not called here; this step adds only the ray's own vitesse, and
    // nothing while the track is paused.
    if (!track_paused()) y += vitesse;
}

void rayon_2::render() { draw_additive(*this); }

}  // namespace marelle
