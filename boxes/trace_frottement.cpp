/*
 * Gives each rub mark one random scale for both axes, so marks differ in size but keep their
 * proportions.
 */
#include "boxes/trace_frottement.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"

namespace marelle {

void trace_frottement::create() {
    depth = depth::ground_marks;
    sprite_index = sprite_id("spr_trace_frottement");
    image_xscale = image_yscale = eng::rt().random.range(0.5, 1.0);
}

}  // namespace marelle
