/*
 * Gives the shared icon button its RATE look; a release opens the store page, then asks for the
 * previous screen.
 */
#include "run/bouton_rate.h"

#include "engine/runtime.h"
#include "game/config.h"

namespace marelle {

void bouton_rate::create() {
    image_name = "spr_bouton_rate";
    icon = 3;
    label = text_id::label_rate;
    bouton_icone::create();
}

void bouton_rate::on_release() {
    auto& r = eng::rt();
    r.services.open_url(game_config().store_page());
    r.audio.play("clic_2");
    r.screens.previous();
}

}  // namespace marelle
