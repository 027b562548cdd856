/*
 * Lays the entities shown after a loss, choosing the girl's place, image and remark from the loss
 * code. A finger's code puts her and the pointer by that finger; the other codes use the track's
 * centre.
 */
#include "run/perdu.h"

#include <algorithm>

#include "engine/runtime.h"
#include "game/etat_global.h"
#include "game/texts.h"
#include "run/bouton_fleche_bas.h"
#include "run/fenetre_fille.h"
#include "run/moteur.h"
#include "run/pointeur_perdu.h"

namespace marelle {

// A slide error has its own remark; otherwise one is drawn at random. The drawn ids must follow
// remarque_a_cote_1 without a gap in text_id, since the pick is added to it.
static text_id remark_for(erreur_kind e) {
    switch (e) {
        case erreur_kind::relache_trop_tot: return text_id::remarque_relache_trop_tot;
        case erreur_kind::sortie_chemin: return text_id::remarque_sortie_chemin;
        case erreur_kind::zero: break;
    }
    const int pick = eng::rt().random.irandom(3);
    return static_cast<text_id>(static_cast<int>(text_id::remarque_a_cote_1) + pick);
}

void lay_loss_scene(moteur& mo, int code) {
    moteur* m = &mo;
    auto& r = eng::rt();
    auto& g = eg();
    r.world.create<bouton_fleche_bas>(m->milieu, 900);

    if (code < 5) {
        const eng::finger_state& f = r.fingers[std::clamp(code, 0, 3)];
        fenetre_fille* girl = r.world.create<fenetre_fille>(f.x, f.y - 70);
        // Near the top she goes below the finger instead: for a finger at 300 she stands at 850,
        // not 230.
        if (f.y < 400) girl->y = f.y + 550;
        girl->text = remark_for(g.erreur);
        r.world.create<pointeur_perdu>(f.x, f.y + 30);
    } else if (code == 5) {
        fenetre_fille* girl = r.world.create<fenetre_fille>(m->milieu, m->derniere_case_touchee_y + 50);
        girl->image = r.random.choose({1, 3});
        girl->text = text_id::remarque_ensemble;
    } else {
        fenetre_fille* girl = r.world.create<fenetre_fille>(m->milieu, 800);
        // She stands where she is sent, below the band she keeps to otherwise.
        girl->y = 800;
        girl->image = 2;
        girl->text = text_id::remarque_ratee;
    }
}

}  // namespace marelle
