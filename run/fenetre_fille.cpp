/*
 * Places the girl within the view, picks her expression and perhaps a spoken reaction, then draws
 * her, her bubble and the remark in the current language. The remark is read from text at each
 * drawing, so it can be set after creation.
 */
#include "run/fenetre_fille.h"

#include <algorithm>

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"

namespace marelle {

void fenetre_fille::create() {
    auto& r = eng::rt();
    depth = depth::girl_speaking;
    sprite_index = sprite_id("spr_fille");
    bubble_sprite = sprite_id("spr_bulle");
    expressions_sprite = sprite_id("spr_expressions_fille");
    fonts_.find();
    size = 1;
    // Keeps the bubble, drawn 255 above her, at y 155 or lower.
    y = std::clamp(y, 410.0, 750.0);
    x = std::clamp(x, 250.0, r.view.width - 250);
    image = r.random.choose({0, 4, 5});
    colour = 0x483D8B;  // dark slate blue
    r.audio.gain("cour_recre", 0.05, 1000);
    // A draw of 0 leaves her silent.
    if (r.random.irandom(2) != 0) {
        static const char* reactions[] = {"fille_1", "fille_2", "fille_3", "fille_4", "fille_5", "fille_6", "fille_7"};
        r.audio.play(reactions[r.random.irandom(6)]);
    }
}

void fenetre_fille::update() {
    // The changing sign makes her bounce: size goes 1, -0.7, 0.49, -0.343, so the scale goes 0.3,
    // 1.49, 0.657 and settles at 1.
    size *= -0.7;
    image_xscale = image_yscale = 1 + size;
}

void fenetre_fille::render() {
    auto& r = eng::rt();
    const double s = 1 + size;
    draw_self();
    const double bubble_y = y - 255;
    r.draw.sprite(bubble_sprite, 0, x, bubble_y);
    const langue_kind l = eg().langue;
    const bool chinese = l == langue_kind::chinois;
    // As large as two lines allow inside the bubble, so that a remark reads at
    // arm's length on a phone.
    const double scale = chinese ? 0.64 : 0.6;
    // The width is divided by the scale to stay 360 once drawn: 600 at 0.6, 562.5 at 0.64.
    r.draw.text(fonts_.for_langue(l), marelle::text(text, l), x, bubble_y - 12, scale, scale, 0, colour, 1, -1, 360 / scale);
    r.draw.sprite(expressions_sprite, image, x, y, s, s, 0, eng::c_white, 1);
}

void fenetre_fille::describe(eng::json_writer& w) const {
    w.field("text", marelle::text(text, eg().langue)).field("image", image);
}

}  // namespace marelle
