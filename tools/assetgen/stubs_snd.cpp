/*
 * Supplies constant buffers under snd_ names that synth.h declares. Every function here takes a
 * generator, leaves it unused and returns a Buffer constructed from the same two values, so all
 * the names give identical results and can be called in any order. They share no state. A program
 * that links these definitions cannot also link a second definition of one of the same names.
 */
#include "synth.h"
namespace ag {
// The Rng parameter is unnamed because nothing is drawn from it: the generator stands at the same
// point in its sequence after the call as before.
Buffer snd_cour_recre(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_musique(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_freinage(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_clic_1(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_clic_2(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_step_1(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_step_2(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_step_3(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_double_pas_1(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_double_pas_2(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_triple_pas(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_pas_releve(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_tambourin_1(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_tambourin_2(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_tambourin_3(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_batterie(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_woosh(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_mort(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_win_etoiles(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_timbale(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_victoire(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_start(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_fille_1(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_fille_2(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_fille_3(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_fille_4(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_fille_5(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_fille_6(Rng&) { return Buffer(4410, 0.1f); }
Buffer snd_fille_7(Rng&) { return Buffer(4410, 0.1f); }
}
