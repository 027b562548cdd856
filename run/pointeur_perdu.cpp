/*
 * Animates the pointer and its arrow from counters advanced in render(), then flashes the boxes
 * still unvalidated in the driver's awaited row. create() may move that row back by one, which
 * render() relies on.
 */
#include "run/pointeur_perdu.h"

#include <cmath>

#include "boxes/case.h"
#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "run/moteur.h"

namespace marelle {

void pointeur_perdu::create() {
    depth = depth::lose_pointer;
    sprite_index = sprite_id("spr_pointeur_perdu");
    // A failed slide was already counted: step back so that its boxes light up.
    const erreur_kind e = eg().erreur;
    if (e == erreur_kind::relache_trop_tot || e == erreur_kind::sortie_chemin)
        if (moteur* m = the_moteur()) --m->ligne_a_toucher;
}

void pointeur_perdu::render() {
    auto& r = eng::rt();
    pulse += 0.08;
    if (pulse > 1.2) pulse = 0.2;
    // With pulse running from 0.2 to 1.2, the alpha falls from 1.14 to 0.84 and jumps back.
    image_alpha = 1.2 - 0.3 * pulse;
    image_xscale = image_yscale = 2 - yscale;
    phase += 0.2;
    yscale = 0.9 + 0.05 * std::cos(phase);
    const double offset = 30 * yscale - 10;
    draw_self();
    r.draw.sprite(sprite_id("spr_fleche_perdu"), 0, x, y - offset, 1, yscale, 0, eng::c_white, 1);

    blink += blink_step;
    // The step turns round after passing either end, so blink swings between about 0 and 0.5.
    if (blink > 0.5) blink_step = -0.1;
    if (blink < 0) blink_step = 0.1;
    moteur* m = the_moteur();
    if (!m) return;
    r.world.each<case_>([&](case_& c) {
        if (c.validee != 0 || c.ligne != m->ligne_a_toucher || !c.to_touch()) return;
        r.draw.set_blend(eng::blend::additive);
        // A chemin box draws itself, with blink as its alpha; for the others, one additive copy of
        // the sprite is enough.
        if (c.type_case == type_case_kind::chemin) {
            c.image_alpha = blink;
            c.render();
        } else {
            r.draw.sprite(c.sprite_index, 0, c.x, c.y, 1, 1, 0, eng::c_white, blink);
        }
        r.draw.set_blend(eng::blend::normal);
    });
}

}  // namespace marelle
