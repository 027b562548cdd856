/*
 * Sets up the LVL variant of the icon button, whose additive glow swings on every update but is
 * drawn only while glowing() holds; a release returns to the previous screen.
 */
#include "run/bouton_menu_challenge.h"

#include "engine/runtime.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"

namespace marelle {

void bouton_menu_challenge::create() {
    image_name = "spr_bouton_menu_challenge";
    icon = 1;
    label = text_id::label_lvl;
    bouton_icone::create();
    jaune_ = sprite_id("spr_bouton_jaune");
    glow = 0;
    glow_step = 0.1;
    // LVL goes back to the map at once: its images are decoded while the window shows.
    eng::rt().textures.coming("challenge_1");
}

bool bouton_menu_challenge::glowing() const { return eg().derniere_partie_perdu == 0; }

void bouton_menu_challenge::update() {
    // The step turns only once a bound is passed: rising from 0, glow gets to about 1.1 before it
    // falls.
    glow += glow_step;
    if (glow > 1) glow_step = -0.1;
    if (glow < 0) glow_step = 0.1;
}

void bouton_menu_challenge::on_release() {
    auto& r = eng::rt();
    r.audio.play("clic_2");
    r.screens.previous();
}

void bouton_menu_challenge::over_icon() {
    if (!glowing()) return;
    auto& d = eng::rt().draw;
    d.set_blend(eng::blend::additive);
    d.sprite(jaune_, 0, x, y, image_xscale, image_yscale, 0, eng::c_white, glow);
    // Blending is put back because the label is drawn after this.
    d.set_blend(eng::blend::normal);
}

}  // namespace marelle
