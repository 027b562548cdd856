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

void case_::touched(box_touch& t) {
    auto& r = eng::rt();
    if (t.frames_since_sound > 2) {
        if (t.row_boxes == 1) {
            r.audio.gain("step_1", 0.3 + r.random.random(0.2));
            r.audio.pitch("step_1", r.random.choose({0.7, 1.0, 1.1}));
            r.audio.play(r.random.choose({"step_1", "step_2", "step_3"}));
        } else if (t.row_boxes == 2) {
            r.audio.play(r.random.choose({"double_pas_1", "double_pas_2"}));
        } else if (t.row_boxes == 3) {
            r.audio.play(r.random.choose({"double_pas_1", "double_pas_2"}));
            r.audio.play("triple_pas");
        }
    }
    validee = 1;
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
