/*
 * When the route timer fires, sends the player to the menu, or to the next screen while the
 * language is still rien.
 */
#include "screens/oload.h"

#include "engine/runtime.h"
#include "game/etat_global.h"

namespace marelle {

void choix_ecran_depart() {
    auto& s = eng::rt().screens;
    if (eg().langue == langue_kind::rien) s.next();
    else s.go_to("menu");
}

void oLoad::on_timer(int t) {
    if (t == route_timer) choix_ecran_depart();
}

}  // namespace marelle
