/*
 * Sets up and draws the star boxes, whose look changes once when validee goes from 1 to 2.
 */
#include "boxes/case_etoile.h"

#include "engine/runtime.h"

namespace marelle {

void case_etoile::create() {
    // Laid as a plain "case"; the row decoder gives it its star type.
    init_record(type_case_kind::case_);
    auto& r = eng::rt().random;
    sprite_index = sprite_id("spr_case_etoile");
    image_index = 0;
    image_xscale = r.choose({-1.0, 1.0});
    image_alpha = 0.9 + r.random(0.1);
}

// Replaces the base's jump of 3 images: there is a single drawing here, so its validated look is
// image 1.
void case_etoile::update() {
    if (validee == 1) {
        image_index = 1;
        validee = 2;
    }
}

void case_etoile::render() {
    draw_self();
    if (validee == 0) eng::rt().draw.sprite(sprite_id("spr_etoile_case"), 0, x, y);
}

void case_etoile_1::create() {
    init_record(type_case_kind::case_);
    sprite_index = sprite_id("spr_case_etoile_1");
    image_index = 0;
    image_xscale = 1;
    image_alpha = 0.9 + eng::rt().random.random(0.1);
}

// Skips the separate star that the parent draws over an unvalidated box.
void case_etoile_1::render() { draw_self(); }

}  // namespace marelle
