/*
 * A candy starts as a box record with its own image.
 */
#include "boxes/bonbon.h"

namespace marelle {

void bonbon::create() {
    init_record(type_case_kind::bonbon);
    sprite_index = sprite_id("spr_bonbon");
}

}  // namespace marelle
