/*
 * Shows the remaining taps as the sprite's frame, and an ordinary box when none remain.
 */
#include "boxes/case_x2.h"

#include "engine/runtime.h"

namespace marelle {

void case_x2::create() {
    init_record(type_case_kind::case_x2);
    sprite_index = sprite_id("spr_case_x2");
}

void case_x2::render() {
    static eng::sprite_ref plain("spr_case");
    auto& d = eng::rt().draw;
    // Frames count from zero, so two taps left show frame 1.
    if (n_clic > 0)
        d.sprite(sprite_index, n_clic - 1, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
    else
        d.sprite(sprite_id(plain), 3, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
}

}  // namespace marelle
