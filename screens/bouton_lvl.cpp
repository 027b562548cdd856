/*
 * Draws one numbered button of the level map and starts its level. Whether it is open is worked
 * out from the unlocked chapter at each call, not stored, so the button appears as soon as that
 * value rises. set_level has to follow creation, since the number drawn is made there. A release
 * writes the mode and level to the shared state before the move to the game screen.
 */
#include "screens/bouton_lvl.h"

#include <cmath>

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/player_textures.h"
#include "game/texts.h"
#include "game/sprite_id.h"
#include "screens/bouton_difficulte.h"
#include "screens/map_layout.h"

namespace marelle {

void bouton_lvl::create() {
    depth = depth::map_levels;
    sprite_index = sprite_id("spr_bouton_lvl");
    star_sprite_ = sprite_id("spr_petite_etoile");
    font_ = eng::rt().fonts.find("font_craie");
    image_xscale = image_yscale = map::button_scale;
    scintillement = eg().animatique == 1 ? 1 : 0;
    glow = 0.5;
    glow_step = 0.1;
}

void bouton_lvl::set_level(int l) {
    lvl = l;
    number_ = std::to_string(l);
}

bool bouton_lvl::open() const { return map::level_open(lvl, eg().challenge_level_unlock); }

bool bouton_lvl::glows_at(int l, double u) {
    return (u == 1 && l == 1) || (u == 2 && l == 2) || (u == 3 && l == 5) || (u == 7 && l == 17);
}

void bouton_lvl::update() {
    glow += glow_step;
    // The step turns only once glow has passed a bound, so glow can briefly lie a little above 1
    // or below 0.
    if (glow > 1) glow_step = -0.1;
    else if (glow < 0) glow_step = 0.1;
}

void bouton_lvl::on_release() {
    auto& r = eng::rt();
    const bouton_difficulte* d = r.world.first<bouton_difficulte>();
    // A closed button still exists and is merely not drawn, hence the test of open(). A press
    // begun on the difficulty control and ended here starts nothing.
    if (actif != 1 || (d && d->actif != 0) || !open()) return;
    auto& g = eg();
    g.mode = mode_kind::challenge;
    g.lvl = lvl;
    hold_player_textures();
    r.audio.play("clic_1");
    r.trace.emit("level_chosen", {{"lvl", lvl}, {"challenge_difficulte", g.challenge_difficulte}, {"top", r.view.top}});
    r.screens.go_to("game");
}

void bouton_lvl::render() {
    if (!open()) return;
    auto& r = eng::rt();
    auto& d = r.draw;
    draw_self();
    if (scintillement == 1 && glows_at(lvl, eg().challenge_level_unlock)) {
        d.set_blend(eng::blend::additive);
        // Multiplying by image_alpha keeps the glow unseen while case_lvl holds the button at
        // opacity 0.
        d.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, eng::c_white, image_alpha * glow);
        d.set_blend(eng::blend::normal);
    }
    // A dark chalk rim keeps the number readable over the button's chalk and its glow.
    d.text_rim(font_, number_, x, y - 6, 0.72, 0.72, 0, 0x2A1C44, image_alpha, 3);
    d.text(font_, number_, x, y - 6, 0.72, 0.72, 0, image_blend, image_alpha);
    // Three small stars in an arc along the button's lower rim.
    const int n = eg().stars_shown(lvl);
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the angle is -0.55, 0, 0.55: the middle star hangs lowest, at y + 32,
        // the outer two about 18 units to either side.
        const double a = (i - 1) * 0.55;  // radians either side of straight down
        const double sx = x + 34 * std::sin(a), sy = y + 30 * std::cos(a) + 2;
        d.sprite(star_sprite_, i < n ? 1 : 0, sx, sy, 1, 1, -(i - 1) * 20.0, image_blend, image_alpha);
    }
}

void bouton_lvl::describe(eng::json_writer& w) const {
    w.field("lvl", lvl).field("visible", open()).field("image_alpha", image_alpha).field("actif", actif);
    w.field("scintillement", scintillement).field("glow", glow);
}

}  // namespace marelle
