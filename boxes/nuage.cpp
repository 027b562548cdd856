/*
 * Ends a run as won: the touch reports the win through t and sets validee, and the next update
 * turns that into the touched image.
 */
#include "boxes/nuage.h"

#include "engine/runtime.h"
#include "game/etat_global.h"
#include "game/track.h"

namespace marelle {

void nuage::create() {
    init_record(type_case_kind::nuage);
    sprite_index = sprite_id("spr_nuage");
    if (track* t = current_track()) t->last_row_laid();
}

void nuage::touched(box_touch& t) {
    auto& a = eng::rt().audio;
    eg().derniere_partie_perdu = 0;
    a.play("snd_timbale_5");
    a.play("snd_win_etoiles");
    a.play("snd_victoire");
    validee = 1;
    // A challenge that already has 3 stars is granted none again.
    if (t.challenge && t.stars < 3) t.stars_won = 3;
    t.won = true;
}

void nuage::update() {
    if (validee == 1) {
        image_index = 1;
        // Moving on to 2 makes the image change happen once.
        validee = 2;
    }
}

}  // namespace marelle
