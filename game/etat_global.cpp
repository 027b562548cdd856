/*
 * Keeps the single state record and hands it out by reference; a reset assigns over it in place,
 * so references already held stay valid and see the fresh values.
 */
#include "game/etat_global.h"

#include <cmath>

namespace marelle {

static etat_global the_state;

etat_global& eg() { return the_state; }
void reset_etat_global() { the_state = etat_global{}; }

int etat_global::stars_shown(int level) const {
    if (level < 1 || level > stored_levels) return 0;
    double n = nbre_etoiles[static_cast<std::size_t>(level)];
    // The finite test must come before the cast: NaN fails every comparison and would reach it,
    // where the conversion is undefined. Otherwise -1 gives 0, 2.7 gives 2 and 7 gives 3.
    if (!std::isfinite(n) || n < 0) return 0;
    return n > 3 ? 3 : static_cast<int>(n);
}

void etat_global::describe(eng::json_writer& w) const {
    w.begin_object();
    w.field("mode", word(mode)).field("lvl", lvl).field("langue", word(langue));
    w.field("start", start).field("pause", pause).field("erreur", word(erreur));
    w.field("score_current", score_current);
    w.key("score_max").begin_array();
    // Starts at 1, so the first number in the JSON array belongs to level 1.
    for (int i = 1; i <= stored_levels; ++i) w.value(score_max[static_cast<std::size_t>(i)]);
    w.end_array();
    w.key("nbre_etoiles").begin_array();
    for (int i = 1; i <= stored_levels; ++i) w.value(nbre_etoiles[static_cast<std::size_t>(i)]);
    w.end_array();
    w.field("score_child_max", score_child_max);
    w.field("challenge_level_unlock", challenge_level_unlock);
    w.field("challenge_difficulte", challenge_difficulte);
    w.field("animatique", animatique).field("premiere_partie", premiere_partie);
    w.field("derniere_partie_perdu", derniere_partie_perdu).field("bouton_eval_on", bouton_eval_on);
    w.end_object();
}

}  // namespace marelle
