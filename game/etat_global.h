// The global game state: one record for the whole process, outside the world,
// surviving every screen change. The progress file is its persistent copy.
#pragma once
#include <array>
#include <string>

#include "engine/colour.h"
#include "engine/json.h"
#include "game/words.h"

namespace marelle {

struct etat_global {
    static constexpr int levels = 29;
    static constexpr int stored_levels = 30;  // keys 1..30 are kept; index 0 unused

    mode_kind mode = mode_kind::challenge;
    int lvl = 1;
    langue_kind langue = langue_kind::rien;
    int start = 0;
    int pause = 0;
    erreur_kind erreur = erreur_kind::zero;
    double score_current = 0;
    // Stored numbers are kept as read, even out of range; readers guard
    // where a value would index something.
    std::array<double, stored_levels + 1> score_max{};
    std::array<double, stored_levels + 1> nbre_etoiles{};
    double score_child_max = 0;
    double challenge_level_unlock = 1;
    double challenge_difficulte = 1;
    int animatique = 0;
    int premiere_partie = 0;
    int derniere_partie_perdu = 0;
    std::array<eng::rgb, 30> couleur{};
    int bouton_eval_on = 0;
    std::string font = "font_craie";  // the text font chosen by the language

    // Stars of a level as a count that can be shown (0 to 3).
    int stars_shown(int level) const;
    void describe(eng::json_writer& w) const;
};

etat_global& eg();
// Back to the state of a fresh process (tests, and the start of the game).
void reset_etat_global();

}  // namespace marelle
