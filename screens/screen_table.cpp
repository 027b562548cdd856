/*
 * Registers the game's screens with the runtime, and holds two helpers that fit the view to the
 * display and pick the transition's colours.
 */
#include "screens/screen_table.h"

#include "engine/runtime.h"
#include "game/etat_global.h"
#include "screens/challenge_1.h"
#include "screens/game.h"
#include "screens/ini.h"
#include "screens/init_langue.h"
#include "screens/menu.h"
#include "screens/room_end.h"
#include "screens/room_quitter.h"

namespace marelle {

void adapt_ecran() {
    auto& v = eng::rt().view;
    v.adapt(v.display_w, v.display_h);
}

void ini_couleur_transition() {
    auto& r = eng::rt();
    // The reference writes into the shared state; each entry draws its own hue, from 180 up.
    for (auto& c : eg().couleur) c = eng::make_hsv(180 + r.random.irandom(30), 100, 250);
}

void register_screens() {
    auto& s = eng::rt().screens;
    s.add(ecran_ini());
    s.add(ecran_init_langue());
    s.add(ecran_menu());
    s.add(ecran_challenge_1());
    s.add(ecran_game());
    s.add(ecran_room_quitter());
    s.add(ecran_room_end());
    // room_int has neither function: opening it creates nothing here.
    s.add({-1, "room_int", nullptr, nullptr});
}

}  // namespace marelle
