#include "boxes/case.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/track.h"

namespace marelle {

int case_::current_ligne() {
    const track* t = current_track();
    return t ? t->row_laid() : 0;
}

void case_::init_record(type_case_kind t) {
    ligne = current_ligne();
    type_case = t;
    validee = 0;
    touche = 0;
    depth = depth::boxes;
    image_speed = 0;
}

void case_::create() {
    init_record(type_case_kind::case_);
    auto& r = eng::rt().random;
    sprite_index = sprite_id("spr_case");
    image_index = r.irandom(2);
    image_xscale = r.choose({-1.0, 1.0});
    image_alpha = 0.9 + r.random(0.1);
}

void case_::update() {
    // Frames 3 to 5 are the validated looks of drawings 0 to 2.
    if (validee == 1) {
        image_index += 3;
        validee = 2;
    }
}

void case_::describe(eng::json_writer& w) const {
    w.field("ligne", ligne).field("type_case", word(type_case)).field("validee", validee);
    w.field("touche", touche).field("doigt", doigt).field("n_clic", n_clic);
}

}  // namespace marelle
