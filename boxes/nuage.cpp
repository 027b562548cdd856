/*
 * Sets up the cloud and flags the end of box creation to the run driver.
 */
#include "boxes/nuage.h"

#include "run/moteur.h"

namespace marelle {

void nuage::create() {
    init_record(type_case_kind::nuage);
    sprite_index = sprite_id("spr_nuage");
    if (moteur* m = the_moteur()) m->fin_crea_case = 1;
}

void nuage::update() {
    if (validee == 1) {
        image_index = 1;
        // Moving on to 2 makes the image switch happen once.
        validee = 2;
    }
}

}  // namespace marelle
