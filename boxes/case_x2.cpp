/*
 * While taps remain, a tap builds a successor at the same spot instead of counting down in place,
 * so whatever must outlive the tap, here the count and the line, has to be copied across before
 * the old box is destroyed.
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
    // Frames lie one below the taps left: 3 taps show frame 2. At 0 the index would be -1, so the
    // plain sprite takes over.
    if (n_clic > 0)
        d.sprite(sprite_index, n_clic - 1, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
    else
        d.sprite(sprite_id(plain), 3, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
}

void case_x2::touched(box_touch& t) {
    auto& r = eng::rt();
    const int taps = n_clic;
    if (taps == 3 || taps == 2) {
        if (t.frames_since_sound > 5) r.audio.play(taps == 3 ? "tamboutin_3" : "tambourin_2");
        t.again = true;
        case_x2* next = r.world.create<case_x2>(x, y);
        next->n_clic = taps - 1;
        next->ligne = ligne;
        destroy();
    } else if (taps == 1) {
        if (t.frames_since_sound > 5) r.audio.play("tambourin_1");
        case_x2* done = r.world.create<case_x2>(x, y);
        done->n_clic = 0;
        done->ligne = ligne;
        done->validee = 1;
        destroy();
    }
}

}  // namespace marelle
