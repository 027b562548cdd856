#include "boxes/nuage.h"

#include "game/track.h"

namespace marelle {

void nuage::create() {
    init_record(type_case_kind::nuage);
    sprite_index = sprite_id("spr_nuage");
    if (track* t = current_track()) t->last_row_laid();
}

void nuage::update() {
    if (validee == 1) {
        image_index = 1;
        validee = 2;
    }
}

}  // namespace marelle
