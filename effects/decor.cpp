/*
 * Sets up ground pieces as they are created, most of them with random looks or a position derived
 * from the track's middle. The x handed to create is therefore not always the final one: borders
 * snap to a side, hoops spread outwards and leaf shadows pick their own. lay_decor() turns a row's
 * letter into one of these pieces, while gravel and leaf shadows have no letter.
 */
#include "effects/decor.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"
#include "game/track.h"

namespace marelle {

static double centre() {
    const track* t = current_track();
    return t ? t->centre() : 384;
}

void gravier::create() {
    auto& r = eng::rt().random;
    depth = depth::ground_decor;
    sprite_index = sprite_id("spr_gravier");
    image_index = r.irandom(2);
    image_alpha = r.range(0.5, 1.0);
    image_angle = r.random(360);
    image_xscale = image_yscale = r.range(0.5, 1.0);
}

void ombre_feuilles::create() {
    auto& r = eng::rt().random;
    depth = depth::ground_decor + 1;
    sprite_index = sprite_id("spr_ombre_feuilles");
    // Replaces the x given at creation, so a shadow starts at one of two fixed columns.
    x = r.choose({0.0, 700.0});
    image_alpha = r.range(0.3, 0.7);
    image_xscale = image_yscale = 2 * (0.9 + r.random(1.6));
}

void bordure::create() {
    depth = depth::ground_decor;
    sprite_index = sprite_id("spr_bordure");
    if (x < centre()) {
        x = 0;
    } else {
        x = 768;
        // The right border is the left one's image flipped, which makes it face inwards.
        image_xscale = -1;
    }
}

void cerceau_1::create() {
    depth = depth::ground_decor;
    sprite_index = sprite_id("spr_cerceau_1");
    double m = centre();
    // Pushes the hoop half as far out again: with the middle at 384, an x of 484 becomes 534.
    x = m + 1.5 * (x - m);
}

void decor_lettre::setup(const char* sprite) {
    depth = depth::ground_decor;
    sprite_index = sprite_id(sprite);
}

bool lay_decor(char letter, double x, double y) {
    auto& w = eng::rt().world;
    switch (letter) {
        case 'a': w.create<bordure>(x, y); return true;
        case 'b': w.create<cerceau_1>(x, y); return true;
        case 'c': w.create<decor_c>(x, y); return true;
        case 'd': w.create<decor_d>(x, y); return true;
        case 'e': w.create<decor_e>(x, y); return true;
        case 'f': w.create<decor_f>(x, y); return true;
        case 'g': w.create<decor_g>(x, y); return true;
        case 'h': w.create<decor_h>(x, y); return true;
        case 'i': w.create<decor_i>(x, y); return true;
        default: return false;
    }
}

}  // namespace marelle
