// Every interface text of the game, by text and language, in the game's own words.
#pragma once
#include <string>

#include "game/words.h"

namespace marelle {

enum class text_id {
    // The girl's remarks after a wrong press (four, chosen at random).
    remarque_a_cote_1,
    remarque_a_cote_2,
    remarque_a_cote_3,
    remarque_a_cote_4,
    remarque_relache_trop_tot,
    remarque_sortie_chemin,
    remarque_ensemble,  // a step not pressed together
    remarque_ratee,     // a box missed
    start_chinois,      // the word drawn over the Chinese start button
    score_max_child,    // label before the best child score
    lvl_badge,
    // The level map: the difficulty control, its three names, and the call
    // for the next chapter, written around its number of stars.
    difficulte_label,
    difficulte_0,
    difficulte_1,
    difficulte_2,
    next_lvl_before,
    next_lvl_after,
    // The girl's welcome on the first chapter.
    bienvenue,
    // The menu.
    jouer,
    normal_mode,
    mode_bebe,
    pas_de_pubs,
    // The options window.
    fermer,
    effacer_sauvegarde,
    oui,
    non,
    evaluer,
    titre_langue,
    titre_sauvegarde,
    invitation_evaluer,
    etes_vous_sur,
    // The quit and end screens.
    question_quitter,
    reste,
    bye_bye,
    quitter_evaluer,
    derniers_mots,
    label_home,          // the labels under the score window's controls
    label_lvl,
    label_rate,
    meilleur_score,      // beside the best score in the score window
    titre_pause,         // the score window's heading, by why it opened
    titre_gagne,
    titre_reessayer,
    // A replay playing back: its label, then how it ended against the
    // recording (the first frame that differs written between the two parts).
    replay_label,
    replay_same,
    replay_differs_before,
    replay_differs_after,
    // The options window's sound control, as the sound is now.
    son_actif,
    son_coupe,
    // In a page, once the game has ended: a page cannot close itself.
    au_revoir,
    rejouer,
    // The options window's moving of the progress to another computer or
    // browser, and what came of it (a path or a reason follows each outcome).
    exporter,
    importer,
    export_fait,
    export_rate,
    import_fait,
    import_refuse,
    import_absent,
    import_choisir,
    // The start window of a visit played with the keyboard, before the lanes' keys.
    touches_clavier,
    // The options' keys page: its control and title, its call for a key, a key refused.
    touches,
    touches_attente,
    touches_refusee,
    // The keys page's line under the lanes, before a lane is chosen: what the page is for.
    touches_mode_emploi,
    // The start words of a level, for a visit told of the keys (the keys line
    // shows under them): the long boxes held by a key, the boxes pressed three times.
    start_cases_longues_clavier,
    start_trois_fois_clavier,
    // The short sign that M has just muted or unmuted every sound.
    signe_son_coupe,
    signe_son_remis,
    count_
};

// The text in a language; "rien" reads as English.
const std::string& text(text_id id, langue_kind l);
// Makes the texts' strings ahead, at start-up, so that the first screen to
// speak does not make them in its frame.
void ini_texts();
// The font that draws a language's texts.
const char* font_for(langue_kind l);

}  // namespace marelle
