/*
 * Goes to the main menu with a sound and a fade, once a press has set actif. on_release has to run
 * before on_release_anywhere, which clears that flag.
 */
#include "run/bouton_home.h"

#include "engine/runtime.h"
#include "run/screen_moves.h"

namespace marelle {

void bouton_home::create() {
    image_name = "spr_bouton_home";
    icon = 2;
    label = text_id::label_home;
    bouton_icone::create();
}

void bouton_home::on_press() {
    bouton_icone::on_press();
    actif = 1;
}

void bouton_home::on_release() {
    if (actif != 1) return;
    eng::rt().audio.play("clic_2");
    leave_with_fade(ecran::menu);
}

void bouton_home::on_release_anywhere() {
    bouton_icone::on_release_anywhere();
    actif = 0;
}

}  // namespace marelle
