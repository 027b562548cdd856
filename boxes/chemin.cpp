/*
 * Sets up, marks and draws the paths, while the hold itself runs in case_tenue::update.
 */
#include "boxes/chemin.h"

#include "boxes/trace_frottement.h"
#include "engine/runtime.h"

namespace marelle {

void chemin::setup(int rows, bool mirrored) {
    init_record(type_case_kind::chemin);
    // The row count also places the won line: 400 above y for four rows, 240 for three.
    hauteur = rows;
    case_gagnee = 0;
    sprite_index = sprite_id(rows == 4 ? "spr_chemin_long" : "spr_chemin_court");
    image_index = 0;
    image_xscale = mirrored ? -1 : 1;
}

void chemin::update() { case_tenue::update(); }

void chemin::on_timer(int t) {
    // Chalk rubs off along the path while it is held.
    if (t != 1 || touche != 1) return;
    eng::rt().world.create<trace_frottement>(touch_x(), touch_y());
    // Rearming keeps the marks coming until the hold ends.
    timer[1] = 10;
}

void chemin::render() {
    eng::rt().draw.sprite(sprite_index, validee ? 1 : 0, x, y, image_xscale, 1, 0, image_blend, image_alpha);
    fx_frottement();
}

}  // namespace marelle
