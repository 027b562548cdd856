#include "boxes/case_etoile.h"

#include "engine/runtime.h"

namespace marelle {

void case_etoile::create() {
    init_record(type_case_kind::etoiles_1);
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
    init_record(type_case_kind::etoiles_2);
    sprite_index = sprite_id("spr_case_etoile_1");
    image_index = 0;
    image_xscale = 1;
    image_alpha = 0.9 + eng::rt().random.random(0.1);
}

// Skips the separate star that the parent draws over an unvalidated box.
void case_etoile_1::render() { draw_self(); }

void case_etoile_2::create() {
    case_etoile_1::create();
    type_case = type_case_kind::case_;
}

void case_etoile::touched(box_touch& t) {
    auto& a = eng::rt().audio;
    a.play("snd_win_etoiles");
    a.play("snd_timbale_5");
    validee = 1;
    if (t.challenge && t.stars == 0) t.stars_won = 1;
}

void case_etoile_1::touched(box_touch& t) {
    auto& a = eng::rt().audio;
    a.play("snd_timbale_5");
    a.play("snd_win_etoiles");
    validee = 1;
    if (t.challenge && t.stars < 2) t.stars_won = 2;
}

}  // namespace marelle
